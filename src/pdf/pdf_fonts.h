// The faces embedded in the PDF documents, shipped as resources and registered once.
#pragma once

#include <QFont>
#include <QString>

#include <initializer_list>
#include <stdexcept>

namespace Pdf {

enum class Face
{
    NunitoRegular,
    NunitoBold,
    NunitoSemiBold,
    NunitoItalic,
    RobotoRegular,
    RobotoBold
};

// A face could not be obtained: the document that needs it is not produced.
class FontError : public std::runtime_error
{
public:
    explicit FontError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

namespace Fonts {

// Makes sure every face is registered; throws FontError naming the first one that cannot be read.
void require(std::initializer_list<Face> faces);

// The face at a size in points, ready for the layout layer. Throws FontError when the face is missing.
QFont font(Face face, qreal sizePt);

// True when the face draws the character itself (no substitute face would be embedded for it).
bool hasGlyph(Face face, char32_t character);

// The text with every narrow no-break space (the French digit group separator) replaced by a plain
// no-break space when the face has no glyph for it, as Nunito has none.
QString withDrawableSpaces(Face face, const QString &text);

// Test seam: the folder the faces are read from (":/assets/fonts" when empty).
void setSourceForTests(const QString &folder);

} // namespace Fonts
} // namespace Pdf
