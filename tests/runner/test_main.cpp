// The main() of a program that holds several Qt Test classes: runs the one named by the first argument.
#include "test_registry.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, BivoraTests::TestMain> &registeredTests()
{
    static std::map<std::string, BivoraTests::TestMain> tests;
    return tests;
}

std::string baseName(const char *path)
{
    std::string name = path;
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

bool BivoraTests::registerTest(const char *file, TestMain main)
{
    return registeredTests().emplace(baseName(file), main).second;
}

// `program <test> [Qt Test arguments]`: the test sees the arguments after its name, and a program name
// of its own beside the real one, as when it was a program of its own.
int main(int argc, char *argv[])
{
    const auto &tests = registeredTests();
    const auto test = argc > 1 ? tests.find(argv[1]) : tests.end();
    if (test == tests.end()) {
        std::fprintf(stderr, "usage: %s <test> [Qt Test arguments]; tests:\n", argv[0]);
        for (const auto &[name, main] : tests)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    std::string program = argv[0];
    program.replace(program.find_last_of('/') + 1, std::string::npos, test->first);
    std::vector<char *> arguments{program.data()};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    int count = argc - 1;
    return test->second(count, arguments.data());
}
