#include "utils.h"

// Whether the network is reachable, as the network monitor last saw it; true until it says
// otherwise.
bool Utils::networkAvailable = true;
