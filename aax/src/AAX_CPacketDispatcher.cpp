/*
 * Links parameter IDs to packet buffers kept per port: each registration pairs an ID with its
 * port's shared buffer and a cloned handler that fills it. SetDirty marks the buffers registered
 * under an ID. Dispatch runs the handler of each dirty registration, posts the buffer through the
 * controller, then clears the flag. Initialize has to supply the controller and the effect
 * parameters before Dispatch or the default handler can post or read anything. Access to the maps
 * goes through an owner mutex, which a thread already holding it passes straight through.
 */
#include "AAX_CPacketDispatcher.h"

#include "AAX_Errors.h"
#include "AAX_IController.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IParameter.h"

namespace
{
// Takes the dispatcher's lock unless this thread holds it already; releases only what it took.
class ScopedOwnerLock
{
public:
    // mLocked records whether this object took the lock; a nested call on the owning thread gets
    // false, so it never unlocks the outer holder.
    explicit ScopedOwnerLock (AAX_COwnerMutex* mutex) : mMutex (mutex), mLocked (mutex != nullptr && mutex->Lock()) {}
    ~ScopedOwnerLock()
    {
        if (mLocked)
            mMutex->Unlock();
    }
    ScopedOwnerLock (const ScopedOwnerLock&) = delete;
    ScopedOwnerLock& operator= (const ScopedOwnerLock&) = delete;

private:
    AAX_COwnerMutex* mMutex;
    bool mLocked;
};
} // namespace

AAX_CPacketDispatcher::AAX_CPacketDispatcher()
    : mLock (std::make_unique<AAX_COwnerMutex>())
{
}

AAX_CPacketDispatcher::~AAX_CPacketDispatcher()
{
    {
        ScopedOwnerLock lock (mLock.get());
        // The dispatcher owns the cloned handlers and the buffers. Several registrations may share
        // one buffer, so buffers are freed only through the per-port map.
        for (auto& registration : mRegistrations)
            delete registration.second.second;
        for (auto& port : mPacketsByPort)
            delete port.second;
        mRegistrations.clear();
        mPacketsByPort.clear();
    }
    // The mutex is freed only after the scoped lock above has released it.
    mLock.reset();
}

void AAX_CPacketDispatcher::Initialize (AAX_IController* controller, AAX_IEffectParameters* effectParameters)
{
    mController = controller;
    mEffectParameters = effectParameters;
}

AAX_Result AAX_CPacketDispatcher::RegisterPacket (AAX_CParamID id, AAX_CFieldIndex port, const AAX_IPacketHandler* handler)
{
    // A registration without a port or a handler could never post anything.
    if (id == nullptr || port < 0 || handler == nullptr)
        return AAX_ERROR_INVALID_ARGUMENT;

    ScopedOwnerLock lock (mLock.get());
    // One buffer per port, created on first use and shared by later registrations on that port.
    AAX_CPacketBuffer*& packet = mPacketsByPort[port];
    if (packet == nullptr)
        packet = new AAX_CPacketBuffer (port);
    // The handler is cloned, so the caller's handler may be destroyed once this returns.
    mRegistrations.emplace (std::string (id), std::make_pair (packet, handler->Clone()));
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::RegisterPacket (AAX_CParamID id, AAX_CFieldIndex port)
{
    // The default handler writes the parameter's current value into the buffer. Passing a
    // temporary works because RegisterPacket stores a clone.
    const AAX_CPacketHandler<AAX_CPacketDispatcher> handler (this, &AAX_CPacketDispatcher::GenerateSingleValuePacket);
    return RegisterPacket (id, port, &handler);
}

AAX_Result AAX_CPacketDispatcher::SetDirty (AAX_CParamID id, bool dirty)
{
    if (id == nullptr)
        return AAX_SUCCESS;
    ScopedOwnerLock lock (mLock.get());
    const auto range = mRegistrations.equal_range (std::string (id));
    // An unknown ID matches nothing and still succeeds.
    for (auto it = range.first; it != range.second; ++it)
        it->second.first->SetDirty (dirty);
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::Dispatch()
{
    ScopedOwnerLock lock (mLock.get());
    AAX_Result result = AAX_SUCCESS;
    for (auto& registration : mRegistrations)
    {
        AAX_CPacketBuffer* packet = registration.second.first;
        if (! packet->IsDirty())
            continue;
        // A handler failure skips the post but still clears the flag. A buffer shared by two
        // registrations is posted by the first dirty one in map order and then cleared, so the
        // second finds it clean. The result is that of the last post made, or success if nothing
        // was posted.
        if (registration.second.second->Call (registration.first.c_str(), *packet) == AAX_SUCCESS)
            result = mController != nullptr
                       ? mController->PostPacket (packet->GetID(), packet->GetData(), static_cast<uint32_t> (packet->GetSize()))
                       : AAX_ERROR_NULL_OBJECT;
        packet->SetDirty (false);
    }
    return result;
}

AAX_Result AAX_CPacketDispatcher::GenerateSingleValuePacket (AAX_CParamID id, AAX_CPacketBuffer& packet)
{
    if (mEffectParameters == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    AAX_IParameter* parameter = nullptr;
    if (mEffectParameters->GetParameter (id, &parameter) != AAX_SUCCESS || parameter == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    bool boolValue = false;
    float floatValue = 0.0f;
    int32_t intValue = 0;
    double doubleValue = 0.0;
    // Bool is asked first and written as int32 0 or 1, then float, int32 and double; the buffer
    // holds the first type whose getter answers.
    if (parameter->GetValueAsBool (&boolValue))
        *packet.GetPtr<int32_t>() = boolValue ? 1 : 0;
    else if (parameter->GetValueAsFloat (&floatValue))
        *packet.GetPtr<float>() = floatValue;
    else if (parameter->GetValueAsInt32 (&intValue))
        *packet.GetPtr<int32_t>() = intValue;
    else if (parameter->GetValueAsDouble (&doubleValue))
        *packet.GetPtr<double>() = doubleValue;
    else
        return AAX_ERROR_NULL_OBJECT;
    return AAX_SUCCESS;
}
