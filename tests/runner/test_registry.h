// Lets the Qt Test classes of one folder share one program, run one class at a time.
#pragma once

#include <QtTest/qtest.h>

namespace BivoraTests {

using TestMain = int (*)(int argc, char *argv[]);

// Files the test of file (its __FILE__) under the file's base name ("formatters_test"), which is the
// name a run asks for (`bivora_base_tests formatters_test`) and the name of its CTest test.
bool registerTest(const char *file, TestMain main);

// How long a test waits for what the event loop is to bring (a reply, a dialog, a repaint) before it
// fails. A build under the sanitizers runs several times slower, and a whole suite of them at once
// slower still, while what is awaited is the same: it waits longer, and a passing test is not slowed.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int patienceMs = 30000;
#else
inline constexpr int patienceMs = 5000;
#endif

} // namespace BivoraTests

// Qt Test's waiting checks wait the patience above unless a test names its own time.
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, BivoraTests::patienceMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression)                                                                \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, BivoraTests::patienceMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, BivoraTests::patienceMs)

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
