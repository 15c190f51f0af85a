#pragma once

// A declared integer constant and its name, for the code classes' lists of their members.
struct NamedInt
{
    const char *name;
    int value;
};
