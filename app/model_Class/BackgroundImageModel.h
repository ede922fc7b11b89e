#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// One offered background picture, a row of backgroundImages.
struct BackgroundImageModel
{
    std::optional<int> id;
    QString imageUrl;
    QString thumbnailImageUrl;
    int isCheck = 0;

    QVariantMap toMap() const;
    static BackgroundImageModel fromMap(const QVariantMap &row);

    bool operator==(const BackgroundImageModel &) const = default;
};
