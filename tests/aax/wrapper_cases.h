// Runs a table of wrapper operations against recording host objects offering 0, 1, ... of an
// interface's versions: an operation whose version is offered must reach exactly its slot on
// that version's object with its arguments and pass the host's result back; one whose version
// is missing must not reach the host and must answer its fallback. Deleting the wrapper must
// release every version it took, newest first.
#pragma once

#include <harness/check.h>

#include <functional>
#include <memory>

#include "recording_host.h"

namespace rechost
{
template <typename Wrapper>
struct WrapperCase
{
    const char* op;
    int version;                              // the interface version whose slot serves it
    std::function<int64_t (Wrapper&)> call;
    int slot;
    std::string arguments;
    int64_t fallback;                         // the answer without that version
    int64_t hostResult = 0;                   // 0: the recording host's 1000 + slot
};

// `objects[v - 1]` serves version v under `iids[v - 1]`; `prefix` names them prefix.v1 ...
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
        for (const auto& c : cases)
        {
            CHECK_CONTEXT (c.op);
            log.clear();
            const int64_t result = c.call (*wrapper);
            if (size_t (c.version) <= offered)
            {
                CHECK_EQ (str (log.calls), str (std::vector<Call> { { prefix + ".v" + std::to_string (c.version), c.slot, c.arguments } }));
                CHECK_EQ (result, c.hostResult != 0 ? c.hostResult : int64_t (1000 + c.slot));
            }
            else
            {
                CHECK (log.calls.empty());
                CHECK_EQ (result, c.fallback);
            }
        }

        log.clear();
        wrapper.reset();
        std::vector<std::string> newestFirst;
        for (size_t v = offered; v > 0; --v)
            newestFirst.push_back (prefix + ".v" + std::to_string (v));
        CHECK_EQ (str (log.releases), str (newestFirst));
        CHECK_EQ (unknown.refs, 0);
        for (const auto& v : versions)
            CHECK_EQ (v->refs, 0);
    }
}
} // namespace rechost
