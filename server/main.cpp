/*
 * Runs webnookMain with default-constructed time limits and makes its result the exit status.
 */
#include "server/webnook_main.h"

int main() {
    return webnookMain(TimeLimits());
}
