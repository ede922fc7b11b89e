#include "ModelCode.h"

bool ModelCode::isCorvel(const QString &model)
{
    return model.compare(QLatin1String("RQ-2K"), Qt::CaseInsensitive) == 0
        || model.compare(QLatin1String("Q-2K"), Qt::CaseInsensitive) == 0;
}
