/*
 * Defines the AAX exception constructors, which keep a description, a function and a line and join
 * them once into the message text.
 */
#include "AAX_Exception.h"

#include "AAX_ResultCodes.h"

namespace AAX
{
// Empty parts are left out, so "bad", "Foo" and "12" give "bad func:Foo line:12", while "bad", ""
// and "" give just "bad".
std::string ExceptionMessageText (const std::string& description, const std::string& function, const std::string& line)
{
    std::string text = description;
    if (! function.empty())
        text += " func:" + function;
    if (! line.empty())
        text += " line:" + line;
    return text;
}

namespace Exception
{
// mWhat reads the members that were moved into, which works only while they are declared before
// mWhat.
Any::Any (std::string description, std::string function, std::string line)
    : mDesc (std::move (description)), mFunction (std::move (function)), mLine (std::move (line)),
      mWhat (ExceptionMessageText (mDesc, mFunction, mLine))
{
}

ResultError::ResultError (AAX_Result code, std::string function, std::string line)
    : Any (ResultCodeText (code), std::move (function), std::move (line)), mResult (code)
{
}
} // namespace Exception
} // namespace AAX
