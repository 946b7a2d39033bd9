#pragma once
// The core's texts as Qt's and back: both are UTF-16, so nothing is lost either way.
#include <QString>
#include <string_view>

#include "runtime/text.h"

namespace morvelin::ui {

inline QString qtText(TextView text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}
// A fixed text of the core in plain ASCII (the window's caption).
inline QString qtText(std::string_view ascii) {
    return QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size()));
}
inline Text coreText(const QString& text) { return text.toStdU16String(); }

}  // namespace morvelin::ui
