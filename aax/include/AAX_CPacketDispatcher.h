// Connects parameters to the data packets the plug-in posts to the host's processing context:
// a parameter update marks its packets dirty, and coefficient generation refills and posts
// every dirty packet.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AAX.h"
#include "AAX_COwnerMutex.h"

class AAX_IController;
class AAX_IEffectParameters;

class AAX_CPacketBuffer
{
public:
    explicit AAX_CPacketBuffer (AAX_CFieldIndex port) : mPortID (port) {}

    // Sizes the packet for one value of type T and returns its storage (machine byte order).
    template <typename T>
    T* GetPtr()
    {
        mDataSize = static_cast<int32_t> (sizeof (T));
        mPacketData.resize (sizeof (T));
        return reinterpret_cast<T*> (mPacketData.data());
    }

    AAX_CFieldIndex GetID() const { return mPortID; }
    bool IsDirty() const { return mDirty; }
    void SetDirty (bool dirty) { mDirty = dirty; }
    int32_t GetSize() const { return mDataSize; }
    const void* GetData() const { return mPacketData.data(); }

private:
    AAX_CFieldIndex mPortID;
    bool mDirty = true;
    int32_t mDataSize = 0;
    std::vector<unsigned char> mPacketData = std::vector<unsigned char> (8, 0);
};

class AAX_IPacketHandler
{
public:
    virtual ~AAX_IPacketHandler() {}
    virtual AAX_IPacketHandler* Clone() const = 0;  // owned by the caller
    virtual AAX_Result Call (AAX_CParamID id, AAX_CPacketBuffer& packet) const = 0;
};

// Calls a member function of a target object: (id, packet) when set, else (packet).
template <class Target>
class AAX_CPacketHandler : public AAX_IPacketHandler
{
public:
    typedef AAX_Result (Target::*PacketFunction) (AAX_CPacketBuffer&);
    typedef AAX_Result (Target::*IdPacketFunction) (AAX_CParamID, AAX_CPacketBuffer&);

    AAX_CPacketHandler (Target* target, PacketFunction function) : mTarget (target), mFunction (function) {}
    AAX_CPacketHandler (Target* target, IdPacketFunction function) : mTarget (target), mIdFunction (function) {}

    AAX_IPacketHandler* Clone() const override { return new AAX_CPacketHandler (*this); }

    AAX_Result Call (AAX_CParamID id, AAX_CPacketBuffer& packet) const override
    {
        if (mIdFunction != nullptr)
            return (mTarget->*mIdFunction) (id, packet);
        if (mFunction != nullptr)
            return (mTarget->*mFunction) (packet);
        return -20004;  // AAX_ERROR_NULL_OBJECT
    }

private:
    Target* mTarget;
    PacketFunction mFunction = nullptr;
    IdPacketFunction mIdFunction = nullptr;
};

class AAX_CPacketDispatcher
{
public:
    AAX_CPacketDispatcher();
    ~AAX_CPacketDispatcher();
    AAX_CPacketDispatcher (const AAX_CPacketDispatcher&) = delete;
    AAX_CPacketDispatcher& operator= (const AAX_CPacketDispatcher&) = delete;

    // Before any Dispatch; the controller must outlive every Dispatch.
    void Initialize (AAX_IController* controller, AAX_IEffectParameters* effectParameters);

    // The handler is cloned; the caller keeps its own. A negative port, a null id or a null
    // handler could never post anything and is refused with AAX_ERROR_INVALID_ARGUMENT.
    AAX_Result RegisterPacket (AAX_CParamID id, AAX_CFieldIndex port, const AAX_IPacketHandler* handler);  // any thread
    // A packet filled by GenerateSingleValuePacket with the parameter's value.
    AAX_Result RegisterPacket (AAX_CParamID id, AAX_CFieldIndex port);                                    // any thread
    AAX_Result SetDirty (AAX_CParamID id, bool dirty = true);                                              // any thread
    // Refills and posts every dirty packet; the result of the last post (0 when none was made).
    AAX_Result Dispatch();                                                                                 // any thread
    AAX_Result GenerateSingleValuePacket (AAX_CParamID id, AAX_CPacketBuffer& packet);

private:
    std::map<AAX_CFieldIndex, AAX_CPacketBuffer*> mPacketsByPort;
    std::multimap<std::string, std::pair<AAX_CPacketBuffer*, AAX_IPacketHandler*>> mRegistrations;
    AAX_IController* mController = nullptr;
    AAX_IEffectParameters* mEffectParameters = nullptr;
    std::unique_ptr<AAX_COwnerMutex> mLock;
};
