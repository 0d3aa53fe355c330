// The workstation's local preferences store: one QSettings file under fixed names.
#pragma once

#include <QSettings>

#include <memory>

namespace Preferences {

inline constexpr auto organisation = "Bivora";
inline constexpr auto application = "bivora";

// Opens the store. The file holds the session token, so it is created readable by its owner only.
std::unique_ptr<QSettings> open();

// Writes pending changes to disk and keeps the file private to its owner.
void sync(QSettings &store);

} // namespace Preferences
