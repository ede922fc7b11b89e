#pragma once

#include "utilities/PreferenceKeys.h"
#include "views/volumeLevels/MixerChannel.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What each channel's level query asks and how its answer is read, and the order in which one
// query hands over to the next: pure functions of the channel and the model code.
namespace MixerChannels {
// The query datagram.
QByteArray query(MixerChannel::Channel channel);
// The command that sets a channel to a level (slider steps); none for a level that is not a number.
std::optional<QByteArray> levelCommand(MixerChannel::Channel channel, double steps);
// Where the last level read is kept (slider steps, double). Three keys are named after other
// channels than the ones they hold; stored files rely on them.
const PreferenceKeys::DoubleKey &preferenceKey(MixerChannel::Channel channel);
// The line printed when the query cannot start, followed by the error.
QString startFailureLine(MixerChannel::Channel channel);

// USB, Bluetooth and the microphones exist only on the two Corvel models.
bool isAsked(MixerChannel::Channel channel, const QString &model);
// An unanswered master or line-out query means the base station does not answer.
bool silenceIsCommunicationError(MixerChannel::Channel channel);
// The query that follows an answered one; none where the chain ends.
std::optional<MixerChannel::Channel> nextLink(MixerChannel::Channel channel, const QString &model);

// The master query's heartbeat: a reply that is not empty and not an error reply.
bool isValidMasterReply(const QString &reply);
// The level (slider steps) that a channel's reply gives; none for a dropped or unreadable reply.
std::optional<int> levelFromReply(MixerChannel::Channel channel, const QString &reply);
} // namespace MixerChannels
