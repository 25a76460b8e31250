// Runs a table of wrapper operations against recording host objects offering 0, 1, ... of an
// interface's versions: an operation whose version is offered must reach exactly its slot on
// that version's object with its arguments and pass the host's result back; one whose version
// is missing must not reach the host and must answer its fallback. Deleting the wrapper must
// release every version it took, newest first.
#pragma once

#include "tests/harness/check.h"

#include <cstdint>
#include <functional>
#include <memory>

#include "tests/aax/recording_host.h"

namespace rechost
{
constexpr int64_t hostDefault = INT64_MIN;

template <typename Wrapper>
struct WrapperCase
{
    const char* op;
    int version;                              // the interface version whose slot serves it
    std::function<int64_t (Wrapper&)> call;
    int slot;
    std::string arguments;
    int64_t fallback;                         // the answer without that version
    int64_t hostResult = hostDefault;         // what the host answers; by default 1000 + slot
};

// Runs every case on a wrapper whose host offers versions 1 to `offered` as prefix.v1 ...
template <typename Wrapper>
void checkWrapperCases (const std::vector<WrapperCase<Wrapper>>& cases, Wrapper& wrapper, Log& log, size_t offered,
                        const std::string& prefix)
{
    for (const auto& c : cases)
    {
        CHECK_CONTEXT (c.op);
        log.clear();
        const int64_t result = c.call (wrapper);
        if (size_t (c.version) <= offered)
        {
            CHECK_EQ (str (log.calls), str (std::vector<Call> { { prefix + ".v" + std::to_string (c.version), c.slot, c.arguments } }));
            CHECK_EQ (result, c.hostResult != hostDefault ? c.hostResult : int64_t (1000 + c.slot));
        }
        else
        {
            CHECK (log.calls.empty());
            CHECK_EQ (result, c.fallback);
        }
    }
}

// The release log of deleting a wrapper that held versions 1 to `offered`, then `then`.
inline std::string newestFirst (const std::string& prefix, size_t offered, std::vector<std::string> then = {})
{
    std::vector<std::string> names;
    for (size_t v = offered; v > 0; --v)
        names.push_back (prefix + ".v" + std::to_string (v));
    names.insert (names.end(), then.begin(), then.end());
    return str (names);
}

// `iids[v - 1]` asks the unknown for version v; `prefix` names the versions prefix.v1 ...
template <typename Wrapper, typename HostClass>
void runWrapperCases (const std::vector<WrapperCase<Wrapper>>& cases, const std::vector<Guid>& iids, const std::string& prefix)
{
    for (size_t offered = 0; offered <= iids.size(); ++offered)
    {
        CHECK_CONTEXT (prefix << " with " << offered << " version(s)");
        Log log;
        Object unknown (log, "unknown");
        std::vector<std::unique_ptr<HostClass>> versions;
        for (size_t v = 0; v < offered; ++v)
        {
            versions.push_back (std::make_unique<HostClass> (log, prefix + ".v" + std::to_string (v + 1)));
            unknown.answer (iids[v], versions.back().get());
        }

        auto wrapper = std::make_unique<Wrapper> (reinterpret_cast<IACFUnknown*> (&unknown));
        checkWrapperCases (cases, *wrapper, log, offered, prefix);
        log.clear();
        wrapper.reset();
        CHECK_EQ (str (log.releases), newestFirst (prefix, offered));
        CHECK_EQ (unknown.refs, 0);
        for (const auto& v : versions)
            CHECK_EQ (v->refs, 0);
    }
}
} // namespace rechost
