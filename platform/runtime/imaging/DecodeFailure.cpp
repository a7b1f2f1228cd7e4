#include "DecodeFailure.h"

namespace imaging {

Failure decodeFailure(const QString &path, const QString &reason)
{
    return Failure(QStringLiteral("Cannot decode %1: %2").arg(path, reason));
}

Failure claimFailure(const QString &path)
{
    return decodeFailure(path, QStringLiteral("it claims more data than it holds"));
}

} // namespace imaging
