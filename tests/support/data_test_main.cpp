#include "run_tests.h"

#include <QCoreApplication>

// The data layer's tests need no window system: a core application runs
// their event loop.
int main(int argc, char **argv) { return talvo::test::runTests<QCoreApplication>(argc, argv); }
