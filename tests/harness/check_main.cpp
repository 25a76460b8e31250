/*
 * Holds the failure count, the case list and the stack of context lines, and runs the cases: run
 * picks the cases to run, calls each body, catches REQUIRE's Abort and any other exception, and
 * prints OK or FAIL by comparing the failure count before and after the case.
 */
#include "tests/harness/check.h"

#include <cstring>
#include <exception>

namespace check
{
namespace
{
int failures = 0;
std::vector<std::string>& contexts()
{
    static std::vector<std::string> c;
    return c;
}
} // namespace

std::vector<Case>& registry()
{
    static std::vector<Case> cases;
    return cases;
}

ContextScope::ContextScope (std::string text) { contexts().push_back (std::move (text)); }
ContextScope::~ContextScope() { contexts().pop_back(); }

void fail (const char* file, int line, const std::string& what)
{
    ++failures;
    std::fprintf (stderr, "%s:%d: FAILED %s\n", file, line, what.c_str());
    for (auto& c : contexts())
        std::fprintf (stderr, "    with %s\n", c.c_str());
}

int run (int argc, char** argv)
{
    int ran = 0;
    for (auto& c : registry())
    {
        // With no arguments every case runs; otherwise a case runs when its name contains any
        // argument, e.g. "program" selects every case whose name has that word.
        bool selected = argc <= 1;
        for (int i = 1; i < argc && ! selected; ++i)
            selected = std::strstr (c.name, argv[i]) != nullptr;
        if (! selected)
            continue;

        const int before = failures;
        std::fprintf (stderr, "[ RUN  ] %s\n", c.name);
        try
        {
            c.body();
        }
        catch (const Abort&)
        {
        }
        catch (const std::exception& e)
        {
            fail (__FILE__, __LINE__, std::string ("unexpected exception: ") + e.what());
        }
        catch (...)
        {
            fail (__FILE__, __LINE__, "unexpected exception");
        }
        // Drops any context left over, so no context line shows up under a later case's failures.
        contexts().clear();
        std::fprintf (stderr, "[ %s ] %s\n", failures == before ? " OK " : "FAIL", c.name);
        ++ran;
    }
    std::fprintf (stderr, "%d case(s), %d failed check(s)\n", ran, failures);
    // An argument that matches no case name also gives exit status 1, so a typo in a filter is
    // reported as a failure.
    return (failures == 0 && ran > 0) ? 0 : 1;
}
} // namespace check

int main (int argc, char** argv) { return check::run (argc, argv); }
