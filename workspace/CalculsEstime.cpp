#include "workspace/CalculsEstime.h"

std::optional<TypePosition> positionEstimee(double, const QString&, qint16)
{
    // Dead reckoning is not built yet: never running.
    return std::nullopt;
}
