/*
 * Converts a picture record to and from a map keyed by column name. Both directions spell out the
 * same four keys, so a key changed in one must be changed in the other.
 */
#include "model_Class/BackgroundImageModel.h"

QVariantMap BackgroundImageModel::toMap() const
{
    return {{QStringLiteral("id"), id ? QVariant(*id) : QVariant()}, {QStringLiteral("imageUrl"), imageUrl},
        {QStringLiteral("thumbnailImageUrl"), thumbnailImageUrl}, {QStringLiteral("isCheck"), isCheck}};
}

BackgroundImageModel BackgroundImageModel::fromMap(const QVariantMap &row)
{
    BackgroundImageModel model;
    const QVariant id = row.value(QStringLiteral("id"));
    // A missing or null id stays empty here; toInt would turn it into 0.
    if (!id.isNull())
        model.id = id.toInt();
    model.imageUrl = row.value(QStringLiteral("imageUrl")).toString();
    model.thumbnailImageUrl = row.value(QStringLiteral("thumbnailImageUrl")).toString();
    model.isCheck = row.value(QStringLiteral("isCheck")).toInt();
    return model;
}
