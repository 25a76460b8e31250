// Exceptions used inside the library; they never cross the boundary to the host.
#pragma once

#include <string>

#include "AAX.h"

namespace AAX
{
// description, then " func:<function>" and " line:<line>" for those that are not empty.
std::string ExceptionMessageText (const std::string& description, const std::string& function, const std::string& line);

namespace Exception
{
class Any
{
public:
    Any (std::string description, std::string function = {}, std::string line = {});
    virtual ~Any() = default;
    Any (const Any&) = default;
    Any (Any&&) = default;
    Any& operator= (const Any&) = default;
    Any& operator= (Any&&) = default;

    const std::string& Desc() const { return mDesc; }
    const std::string& Function() const { return mFunction; }
    const std::string& Line() const { return mLine; }
    const std::string& What() const { return mWhat; }  // the text catch sites trace

private:
    std::string mDesc;
    std::string mFunction;
    std::string mLine;
    std::string mWhat;
};

class ResultError : public Any
{
public:
    explicit ResultError (AAX_Result code, std::string function = {}, std::string line = {});
    ~ResultError() override = default;
    ResultError (const ResultError&) = default;
    ResultError (ResultError&&) = default;
    ResultError& operator= (const ResultError&) = default;
    ResultError& operator= (ResultError&&) = default;

    AAX_Result Result() const { return mResult; }

private:
    AAX_Result mResult;
};
} // namespace Exception
} // namespace AAX
