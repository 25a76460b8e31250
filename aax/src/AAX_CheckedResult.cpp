/*
 * Holds a result code and throws AAX::Exception::ResultError, after a host trace, whenever it is
 * constructed with or assigned a code outside its accepted set.
 */
#include "AAX_CheckedResult.h"

#include "AAX_Exception.h"
#include "AAX_IHostServices.h"
#include "AAX_VHostServices.h"

AAX_CheckedResult::AAX_CheckedResult (AAX_Result result)
    : mCurResult (result)
{
    Check();
}

AAX_CheckedResult& AAX_CheckedResult::operator= (AAX_Result result)
{
    mCurResult = result;
    Check();
    return *this;
}

void AAX_CheckedResult::Check()
{
    if (mAcceptedResults.count (mCurResult) != 0)
        return;

    // The error is built before mCurResult is reset, so it carries the rejected code.
    AAX::Exception::ResultError error (mCurResult);
    mCurResult = 0;  // the holder may go on after the throw is caught
    AAX_HostTrace (AAX_eTracePriorityHost_Normal, "AAX_CheckedResult - throwing %s", error.What().c_str());
    throw error;
}
