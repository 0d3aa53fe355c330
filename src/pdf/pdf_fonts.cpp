// The faces embedded in the PDF documents, shipped as resources and registered once.
#include "pdf/pdf_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>

using namespace Qt::StringLiterals;

namespace Pdf {

// Qt's toStdString produces UTF-8, which is what message() decodes with fromUtf8, so accented text
// comes back intact.
FontError::FontError(const QString &message)
    : std::runtime_error(message.toStdString())
{}

namespace {

// The file to read for a face, and the style traits font() sets on the QFont built from it.
struct FaceFile
{
    const char *file;
    const char *styleName;
    QFont::Weight weight;
    bool italic;
};

const FaceFile &faceFile(Face face)
{
    static const FaceFile files[] = {
        {"Nunito-Regular.ttf", "Regular", QFont::Normal, false},
        {"Nunito-Bold.ttf", "Bold", QFont::Bold, false},
        {"Nunito-SemiBold.ttf", "SemiBold", QFont::DemiBold, false},
        {"Nunito-Italic.ttf", "Italic", QFont::Normal, true},
        {"Roboto-Regular.ttf", "Regular", QFont::Normal, false},
        {"Roboto-Bold.ttf", "Bold", QFont::Bold, false},
    };
    // Indexed by the enum's underlying value, so the rows must stay in Face's order: NunitoRegular
    // is row 0 and RobotoBold row 5.
    return files[static_cast<int>(face)];
}

struct LoadedFace
{
    QString family;
    QRawFont raw; // the face's own character map, to tell which characters it can draw
};

QString &sourceFolder()
{
    // Empty until setSourceForTests sets it; pathOf then falls back to the resource folder.
    static QString folder;
    return folder;
}

// Faces registered so far, by the path they were read from: each file enters the font database once.
QHash<QString, LoadedFace> &loadedFaces()
{
    // Keyed by full path, so pointing the source at another folder registers that folder's files
    // as new faces.
    static QHash<QString, LoadedFace> faces;
    return faces;
}

QString pathOf(Face face)
{
    const QString folder = sourceFolder().isEmpty() ? u":/assets/fonts"_s : sourceFolder();
    return folder + u'/' + QLatin1StringView(faceFile(face).file);
}

const LoadedFace &load(Face face)
{
    const QString path = pathOf(face);
    // A face already loaded is returned without touching the file or the font database again.
    auto found = loadedFaces().constFind(path);
    if (found != loadedFaces().constEnd())
        return *found;

    const QString name = QLatin1StringView(faceFile(face).file);
    QFile file(path);
    // A failure throws before anything is cached, so a later call reads the file again.
    if (!file.open(QIODevice::ReadOnly))
        throw FontError(u"Police introuvable : %1"_s.arg(name));
    const QByteArray data = file.readAll();
    const int id = QFontDatabase::addApplicationFontFromData(data);
    // addApplicationFontFromData returns a negative id when the data is not a font it can read;
    // that case and a font without families are both reported as unreadable.
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw FontError(u"Police illisible : %1"_s.arg(name));
    // The QRawFont size does not matter, because only its character map is consulted, through
    // hasGlyph.
    return *loadedFaces().insert(path, LoadedFace{families.first(), QRawFont(data, 12)});
}

} // namespace

namespace Fonts {

void require(std::initializer_list<Face> faces)
{
    for (Face face : faces)
        load(face);
}

QFont font(Face face, qreal sizePt)
{
    const FaceFile &spec = faceFile(face);
    // The family name comes from the registered data, not from the file name, and the face is
    // loaded (or throws) first.
    QFont font(load(face).family);
    font.setStyleName(QLatin1StringView(spec.styleName));
    font.setWeight(spec.weight);
    font.setItalic(spec.italic);
    font.setPointSizeF(sizePt);
    // Unhinted outlines give fractional advances: the layout measures what the PDF will show.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool hasGlyph(Face face, char32_t character)
{
    return load(face).raw.supportsCharacter(character);
}

QString withDrawableSpaces(Face face, const QString &text)
{
    constexpr QChar narrowNoBreak(0x202F);
    // Text without a narrow no-break space, or drawn with a face that has one, is returned as
    // given without copying.
    if (!text.contains(narrowNoBreak) || hasGlyph(face, narrowNoBreak.unicode()))
        return text;
    QString drawable = text;
    // For example, "1 234 €" written with U+202F in a face that lacks it gets U+00A0 if the face
    // has that, otherwise a plain space, which may break the line there.
    return drawable.replace(narrowNoBreak, hasGlyph(face, 0x00A0) ? QChar(0x00A0) : QChar(u' '));
}

void setSourceForTests(const QString &folder)
{
    // Only paths computed afterwards use the new folder; faces loaded under the old paths stay
    // cached.
    sourceFolder() = folder;
}

} // namespace Fonts
} // namespace Pdf
