// A result that must be accepted (0) for the code holding it to go on: any other value is
// traced and thrown as AAX::Exception::ResultError, and the held result is reset to 0.
#pragma once

#include <set>

#include "AAX.h"

class AAX_CheckedResult
{
public:
    AAX_CheckedResult (AAX_Result result = 0);  // checks at once
    AAX_CheckedResult& operator= (AAX_Result result);  // checks at once
    ~AAX_CheckedResult() = default;

    void Check();
    AAX_Result Result() const { return mCurResult; }

private:
    AAX_Result mCurResult;
    std::set<AAX_Result> mAcceptedResults { 0 };
};
