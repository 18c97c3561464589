#pragma once

#include "server/time_limits.h"

// The whole program: serves the working directory as its webnook.yml says until the uptime is
// over; a start-up error is logged as an error line, which ends the program with status 1.
int webnookMain(const TimeLimits& limits);
