/*
 * Holds the microphone records and serves them to Qt views by row and role. setList swaps the
 * records inside a model reset, data then reads them, and get gathers one row through roleNames
 * and data, so both routes give the same values.
 */
#include "view_models/MicinfoListModel.h"

namespace {
// The null variant is a valid one and reaches QML as null, whereas an empty QVariant would read as
// undefined.
template <typename T> QVariant optionalValue(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant::fromValue(nullptr);
}
} // namespace

MicinfoListModel::MicinfoListModel(QObject *parent) : QAbstractListModel(parent) { }

int MicinfoListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : count();
}

QVariant MicinfoListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= _mics.size())
        return {};
    const Micinfo &mic = _mics.at(index.row());
    switch (role) {
    case IdRole:
        return optionalValue(mic.id);
    case PidRole:
        return optionalValue(mic.pid);
    case ModelRole:
        return optionalValue(mic.model);
    case TypeRole:
        return optionalValue(mic.type);
    case LevelRole:
        // Two optionals are nested here, the level record and its current value; if either is
        // missing, the role is null.
        return mic.level && mic.level->current ? QVariant::fromValue(*mic.level->current)
                                               : QVariant::fromValue(nullptr);
    case StateRole:
        return optionalValue(mic.state);
    case FwversionRole:
        return optionalValue(mic.fwversion);
    default:
        return {};
    }
}

QHash<int, QByteArray> MicinfoListModel::roleNames() const
{
    return {{IdRole, "id"}, {PidRole, "pid"}, {ModelRole, "model"}, {TypeRole, "type"}, {LevelRole, "level"},
        {StateRole, "state"}, {FwversionRole, "fwversion"}};
}

QVariantMap MicinfoListModel::get(int row) const
{
    QVariantMap members;
    if (row < 0 || row >= count())
        return members;
    const QHash<int, QByteArray> roles = roleNames();
    for (auto role = roles.cbegin(); role != roles.cend(); ++role)
        members.insert(QString::fromLatin1(role.value()), data(index(row), role.key()));
    return members;
}

void MicinfoListModel::setList(QList<Micinfo> mics)
{
    const int before = count();
    beginResetModel();
    _mics = std::move(mics);
    endResetModel();
    // Replacing 3 microphones with 3 others resets the model without this signal; going from 3 to
    // 2 emits it, once the reset has ended.
    if (count() != before)
        emit countChanged();
}
