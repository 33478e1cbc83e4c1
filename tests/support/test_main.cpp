/*
 * Runs the linked GoogleTest cases under a QApplication, through runTests.
 */
#include "run_tests.h"

#include <QApplication>

int main(int argc, char **argv) { return talvo::test::runTests<QApplication>(argc, argv); }
