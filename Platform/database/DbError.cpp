#include "Platform/database/DbError.h"

const char* const SLockRequestTimeOut = "Lock request time out period exceeded.";
const char* const SConnectionFailure = "Connection failure";

EDatabaseError::EDatabaseError(int number, const QString& msg, int nativeCode)
    : Exception(msg), FNumber(number), FNativeCode(nativeCode)
{
}
