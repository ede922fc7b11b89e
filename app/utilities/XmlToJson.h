#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// XML to JSON by the Parker convention: each element is a key of its parent's object; its value
// is its text when its first child is text or character data, an object of its child elements
// when it has element children, null when it has none; repeated names under one parent become a
// list; attributes are dropped; the root element is the one key of the top object. Text made
// only of white space between elements is not a child.
namespace XmlToJson {
// Deeper documents are refused rather than walked.
inline constexpr int maximumDepth = 128;

// None for a document that is not well-formed XML or is too deep.
std::optional<QJsonObject> convert(const QString &xml);
} // namespace XmlToJson
