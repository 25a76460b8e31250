// A text passed across the boundary between host, library and JUCE's AAX client.
#pragma once

#include "AAX.h"

class AAX_IString
{
public:
    virtual ~AAX_IString() {}
    virtual uint32_t Length() const = 0;
    virtual uint32_t MaxLength() const = 0;
    virtual const char* Get() const = 0;  // NUL-terminated, never null
    virtual void Set (const char* text) = 0;
    virtual AAX_IString& operator= (const char* text) = 0;
    virtual AAX_IString& operator= (const AAX_IString& other) = 0;
};
