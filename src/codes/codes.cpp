// The code tables are filled in by their own headers.
