/*
 * Holds text in a std::string behind the AAX_IString interface, and every way of setting it from a
 * C string treats null as empty text. Numbers are written and read through the classic locale, so
 * the decimal separator does not depend on the user's locale.
 */
#include "AAX_CString.h"

#include <cstring>
#include <locale>
#include <sstream>

AAX_CString::AAX_CString (const char* text)
    : mString (text != nullptr ? text : "")
{
}

AAX_CString::AAX_CString (const AAX_IString& other)
    : mString (other.Get())
{
}

AAX_CString::AAX_CString (const AAX_CString& other)
    : AAX_IString(), mString (other.mString)
{
}

uint32_t AAX_CString::Length() const
{
    return static_cast<uint32_t> (mString.size());
}

uint32_t AAX_CString::MaxLength() const
{
    return 0xFFFFFFFEu;
}

const char* AAX_CString::Get() const
{
    return mString.c_str();
}

void AAX_CString::Set (const char* text)
{
    // A null text would be undefined behaviour for std::string: take it as the empty text.
    mString.assign (text != nullptr ? text : "");
}

AAX_IString& AAX_CString::operator= (const char* text)
{
    Set (text);
    return *this;
}

AAX_IString& AAX_CString::operator= (const AAX_IString& other)
{
    mString.assign (other.Get());
    return *this;
}

AAX_CString& AAX_CString::operator= (const AAX_CString& other)
{
    if (this != &other)
        mString = other.mString;
    return *this;
}

bool AAX_CString::operator== (const AAX_CString& other) const
{
    return std::strcmp (Get(), other.Get()) == 0;
}

bool AAX_CString::operator!= (const AAX_CString& other) const
{
    return ! (*this == other);
}

bool AAX_CString::operator!= (const char* other) const
{
    return std::strcmp (Get(), other != nullptr ? other : "") != 0;
}

void AAX_CString::Clear()
{
    mString.clear();
}

// Appends in fixed notation with precision digits after the point, so value 2.5 with precision 3
// appends "2.500".
void AAX_CString::AppendNumber (double value, int32_t precision)
{
    std::ostringstream stream;
    stream.imbue (std::locale::classic());
    stream.setf (std::ios::fixed, std::ios::floatfield);
    stream.precision (precision);
    stream << value;
    mString += stream.str();
}

void AAX_CString::Erase (uint32_t pos, uint32_t count)
{
    mString.erase (pos, count);  // a count past the end removes the rest of the text
}

// Copies at most length characters from pos, and a length past the end stops at the end. A pos
// beyond Length() makes substr throw std::out_of_range.
void AAX_CString::SubString (uint32_t pos, uint32_t length, AAX_IString* out) const
{
    const std::string part = mString.substr (pos, length);
    out->Set (part.c_str());
}

// Reads only a leading number, so "3.5 dB" gives 3.5 and true. Empty or non-numeric text gives 0
// and false.
bool AAX_CString::ToDouble (double* out) const
{
    std::istringstream stream (mString);
    stream.imbue (std::locale::classic());
    double value = 0.0;
    if (! (stream >> value))
    {
        *out = 0.0;
        return false;
    }
    *out = value;
    return true;
}
