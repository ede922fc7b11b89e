/*
 * Compares whole codes, untrimmed: "rq-2k" passes isCorvel(), "RQ-2K " with a trailing space does
 * not, and an empty list in isOneOf() matches nothing.
 */
#include "utilities/ModelCode.h"

bool ModelCode::isCorvel(const QString &model)
{
    return model.compare(QLatin1String("RQ-2K"), Qt::CaseInsensitive) == 0
        || model.compare(QLatin1String("Q-2K"), Qt::CaseInsensitive) == 0;
}

bool ModelCode::isOneOf(const QString &model, std::initializer_list<const char *> codes)
{
    for (const char *code : codes) {
        if (model.compare(QLatin1String(code), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
