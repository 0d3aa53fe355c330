// Lets the Qt Test classes of one folder share one program, run one class at a time.
#pragma once

#include <QtTest/qtest.h>

namespace BivoraTests {

using TestMain = int (*)(int argc, char *argv[]);

// Files the test of file (its __FILE__) under the file's base name ("formatters_test"), which is the
// name a run asks for (`bivora_base_tests formatters_test`) and the name of its CTest test.
bool registerTest(const char *file, TestMain main);

} // namespace BivoraTests

// QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN all expand this: each test file keeps its usual
// last lines, and instead of a main() of its own it files the very same body under its name. A run still
// builds one application and one test object in a process of its own, as a program per test did.
#define BIVORA_TEST_JOIN(a, b) a##b
#define BIVORA_TEST_NAME(a, b) BIVORA_TEST_JOIN(a, b)
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                  \
    [[maybe_unused]] static const bool BIVORA_TEST_NAME(bivoraTestFiled, __COUNTER__) =                      \
        BivoraTests::registerTest(__FILE__, [](int argc, char *argv[]) -> int {                              \
            QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                               \
            __VA_ARGS__                                                                                      \
            TestObject tc;                                                                                   \
            QTEST_SET_MAIN_SOURCE_PATH                                                                       \
            return QTest::qExec(&tc, argc, argv);                                                            \
        });
