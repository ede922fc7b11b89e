/*
 * Serves the mixer's rows to the page. Levels and names lie in arrays indexed by the channel's
 * enum value, while the rows follow a display order of their own, so data() and rowChanged()
 * translate between row and channel. The setters emit a change only when the stored value reports
 * one. Label, editability and visibility are not stored: they are worked out at each read from the
 * model code and flag that arrange() keeps.
 */
#include "views/volumeLevels/MixerChannelModel.h"

#include "views/volumeLevels/MixerLayout.h"

namespace {
using Channel = MixerChannel::Channel;

// The page's order, top to bottom.
constexpr std::array<Channel, MixerChannel::count> rowOrder = {
    Channel::Master,
    Channel::LineOut,
    Channel::Microphones,
    Channel::AudioIn1,
    Channel::AudioIn2,
    Channel::AudioIn3,
    Channel::Usb,
    Channel::Bluetooth,
};
} // namespace

MixerChannelModel::MixerChannelModel(QObject *parent) : QAbstractListModel(parent) { }

int MixerChannelModel::rowOf(Channel channel)
{
    // A channel's enum value is not its row: Microphones has the value 7 but is found at row 2.
    for (int row = 0; row < int(rowOrder.size()); ++row) {
        if (rowOrder[row] == channel)
            return row;
    }
    return -1;
}

int MixerChannelModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which is one of the rows, has no children.
    return parent.isValid() ? 0 : int(rowOrder.size());
}

QVariant MixerChannelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(rowOrder.size()))
        return {};
    const Channel channel = rowOrder[index.row()];
    switch (role) {
    case ChannelRole:
        return int(channel);
    case LabelRole:
        return label(channel);
    case LevelRole:
        return level(channel);
    case EditableRole:
        return isEditable(channel);
    case ShownRole:
        return isShown(channel);
    default:
        return {};
    }
}

QHash<int, QByteArray> MixerChannelModel::roleNames() const
{
    return {{ChannelRole, "channel"}, {LabelRole, "label"}, {LevelRole, "level"}, {EditableRole, "editable"},
        {ShownRole, "shown"}};
}

bool MixerChannelModel::setLevel(Channel channel, double level)
{
    if (!_levels[channel].set(level))
        return false;
    // Naming the single role spares the row's other bindings a new evaluation at each slider step.
    rowChanged(channel, LevelRole);
    return true;
}

bool MixerChannelModel::hasName(Channel channel)
{
    return channel == Channel::AudioIn1 || channel == Channel::AudioIn2 || channel == Channel::AudioIn3
        || channel == Channel::Usb;
}

bool MixerChannelModel::setName(Channel channel, const QString &name)
{
    if (!hasName(channel) || !_names[channel].set(name))
        return false;
    rowChanged(channel, LabelRole);
    return true;
}

void MixerChannelModel::arrange(const QString &model, bool isBaseStationAvailable)
{
    _model = model;
    _isBaseStationAvailable = isBaseStationAvailable;
    // Rows that the model lacks stay in the list and only report ShownRole as false, so no reset
    // is needed. LevelRole is left out because levels depend on neither argument.
    emit dataChanged(index(0), index(int(rowOrder.size()) - 1), {LabelRole, EditableRole, ShownRole});
}

QString MixerChannelModel::label(Channel channel) const
{
    return isEditable(channel) ? name(channel) : MixerLayout::fixedLabel(channel);
}

bool MixerChannelModel::isEditable(Channel channel) const
{
    // Audio In 1 is the one input whose editor can be withdrawn: where it is the first input row,
    // an available base station turns it into a fixed "All Mics". On the Corvel models the first
    // input is Microphones, so the test fails and Audio In 1 stays editable.
    if (channel == Channel::AudioIn1 && int(channel) == MixerLayout::firstInputChannel(_model))
        return MixerLayout::firstInputLabel(_model, _isBaseStationAvailable) == MixerLayout::AudioIn1Editor;
    return hasName(channel);
}

bool MixerChannelModel::isShown(Channel channel) const
{
    return MixerLayout::isShown(channel, _model);
}

void MixerChannelModel::rowChanged(Channel channel, int role)
{
    const QModelIndex changed = index(rowOf(channel));
    emit dataChanged(changed, changed, {role});
}
