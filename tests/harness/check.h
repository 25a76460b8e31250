// A small test harness: TEST_CASE registers a function, CHECK* record failures and go on,
// REQUIRE* stop the case. Each test program runs every case, or those whose names contain
// one of its arguments, and exits non-zero when any check failed.
#pragma once

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace check
{
// One registered test, with its name used by run for selection and its body called once per run.
struct Case
{
    const char* name;
    std::function<void()> body;
};

// A function rather than a global object, so Registrar objects in other translation units can add
// to it during static initialisation.
std::vector<Case>& registry();
void fail (const char* file, int line, const std::string& what);
int run (int argc, char** argv);

struct Registrar
{
    // Built by the static object in TEST_CASE, so each case is in the registry before main; within
    // a file the cases keep their order of definition.
    Registrar (const char* name, std::function<void()> body) { registry().push_back ({ name, std::move (body) }); }
};

struct Abort {}; // thrown by REQUIRE to leave the current case

// Precision 17 prints doubles with enough digits to tell close values apart, e.g. 0.1 and
// 0.10000000000000002.
template <typename T>
std::string show (const T& v)
{
    std::ostringstream s;
    s.precision (17);
    s << v;
    return s.str();
}

// Passes when the difference is at most absTol plus relTol times the larger magnitude, e.g. 100
// against 101 with relTol 0.01 gives 1 <= 1.01. A NaN on either side fails, and so do two equal
// infinities, because their difference is NaN.
inline bool near (double a, double b, double absTol, double relTol = 0.0)
{
    if (std::isnan (a) || std::isnan (b))
        return false;
    return std::abs (a - b) <= absTol + relTol * std::max (std::abs (a), std::abs (b));
}
} // namespace check

#define CHECK_CAT2(a, b) a##b
#define CHECK_CAT(a, b) CHECK_CAT2 (a, b)

// Names the function and the Registrar after the line, so two TEST_CASEs on one line would clash;
// the case's body is the braced block written after the macro.
#define TEST_CASE(name)                                                                            \
    static void CHECK_CAT (checkCase_, __LINE__)();                                                \
    static const check::Registrar CHECK_CAT (checkReg_, __LINE__) (name, CHECK_CAT (checkCase_, __LINE__)); \
    static void CHECK_CAT (checkCase_, __LINE__)()

// The do-while wrapper makes the macro a single statement, so it is safe after an if without
// braces.
#define CHECK(cond)                                                                                \
    do { if (! (cond)) check::fail (__FILE__, __LINE__, "CHECK(" #cond ")"); } while (0)

#define REQUIRE(cond)                                                                              \
    do { if (! (cond)) { check::fail (__FILE__, __LINE__, "REQUIRE(" #cond ")"); throw check::Abort{}; } } while (0)

// Each argument is evaluated only once; the types need operator== and stream output for the
// failure message.
#define CHECK_EQ(a, b)                                                                             \
    do { const auto& ca_ = (a); const auto& cb_ = (b);                                             \
         if (! (ca_ == cb_)) check::fail (__FILE__, __LINE__, "CHECK_EQ(" #a ", " #b "): "          \
                                          + check::show (ca_) + " != " + check::show (cb_)); } while (0)

#define CHECK_NEAR(a, b, tol)                                                                      \
    do { const double ca_ = (a), cb_ = (b);                                                        \
         if (! check::near (ca_, cb_, (tol))) check::fail (__FILE__, __LINE__, "CHECK_NEAR(" #a ", " #b "): " \
                                          + check::show (ca_) + " vs " + check::show (cb_)          \
                                          + " (tolerance " + check::show ((tol)) + ")"); } while (0)

#define CHECK_REL(a, b, rel)                                                                       \
    do { const double ca_ = (a), cb_ = (b);                                                        \
         if (! check::near (ca_, cb_, 0.0, (rel))) check::fail (__FILE__, __LINE__, "CHECK_REL(" #a ", " #b "): " \
                                          + check::show (ca_) + " vs " + check::show (cb_)          \
                                          + " (relative " + check::show ((rel)) + ")"); } while (0)

// Context for the failures of a table-driven loop: CHECK_CONTEXT ("rate " << r);
#define CHECK_CONTEXT(expr)                                                                        \
    check::ContextScope CHECK_CAT (checkCtx_, __LINE__) ([&] { std::ostringstream s_; s_ << expr; return s_.str(); }())

namespace check
{
// The constructor pushes its text and the destructor pops it, so nested scopes stack and each
// failure prints every line that is active at that moment.
struct ContextScope
{
    explicit ContextScope (std::string text);
    ~ContextScope();
};
} // namespace check
