#pragma once

// Every allocation through operator new in this test program so far. The counting
// replacement lives in its own file, so that no caller inlines it.
long allocationCount();
