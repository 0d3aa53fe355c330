// Text in Windows code page 1252, the table the thermal printers are switched to before a ticket.
#pragma once

#include <QByteArray>
#include <QStringView>

namespace Cp1252 {

// One byte per character. A character the code page lacks, or a control character that the printer
// would take as a command, prints as "?": a stray character never spoils a whole ticket, and a text
// from a record cannot drive the printer. Tabs and line breaks become spaces.
QByteArray encode(QStringView text);

} // namespace Cp1252
