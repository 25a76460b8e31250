/*
 * Counts nested holds under a mutex: the first hold suspends processing, and the last release
 * resumes it unless processing was already suspended before that first hold.
 */
#include "processor/ProcessingHold.h"

namespace reziz
{
void NestedSuspension::hold()
{
    std::lock_guard<std::mutex> lock (mutex);
    if (count++ == 0)
    {
        suspendedByOthers = processor.isSuspended();
        processor.suspendProcessing (true);
    }
}

void NestedSuspension::release()
{
    std::lock_guard<std::mutex> lock (mutex);
    jassert (count > 0);
    if (--count == 0 && ! suspendedByOthers)
        processor.suspendProcessing (false);
}
} // namespace reziz
