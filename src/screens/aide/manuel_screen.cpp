// The user manual: the Markdown document shipped with the application, rendered in a full-screen page.
#include "screens/aide/manuel_screen.h"

#include "widgets/app_theme.h"
#include "widgets/busy_indicator.h"
#include "widgets/material_icons.h"
#include "widgets/page_stack.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

bool estCitation(const QTextBlock &bloc)
{
    // intProperty reads 0 when the property is missing, so a block that carries no quote level is
    // never taken for a quote. Nested quotes give levels above 1 and are treated the same way.
    return bloc.blockFormat().intProperty(QTextFormat::BlockQuoteLevel) > 0;
}

// The rendered manual; block quotes get a light gold ground with a gold bar at their left.
class NavigateurManuel : public QTextBrowser
{
public:
    explicit NavigateurManuel(QWidget *parent = nullptr)
        : QTextBrowser(parent)
    {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The painter lives in its own scope so that it is destroyed before
            // QTextBrowser::paintEvent opens its own painter on the same viewport. Drawing here
            // first puts the ground under the text.
            QPainter painter(viewport());
            // blockBoundingRect is in document coordinates. Subtracting the scroll values moves it
            // to viewport coordinates: a block at y 900, scrolled by 600, paints at y 300.
            const QPointF decalage(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
            const AppTheme &theme = AppTheme::current();
            QColor fond = theme.gold;
            // An alpha of 0.13 lets the reading ground show through the gold tint.
            fond.setAlphaF(0.13f);
            // Every block is visited on every paint, so the cost grows with the manual's length.
            for (QTextBlock bloc = document()->begin(); bloc.isValid(); bloc = bloc.next()) {
                if (!estCitation(bloc))
                    continue;
                QRectF zone = document()->documentLayout()->blockBoundingRect(bloc).translated(decalage);
                // The zone moves right by the block's left margin less 14. With the 16 that
                // _styler gives quotes, that is 2 px in from the block's rectangle.
                zone.setLeft(zone.left() + bloc.blockFormat().leftMargin() - 14);
                // The zone reaches 2 px past the block's top and bottom.
                zone.adjust(0, -2, 0, 2);
                painter.fillRect(zone, fond);
                // An opaque bar 3 px wide runs along the tinted zone's left edge, drawn over the
                // tint.
                painter.fillRect(QRectF(zone.left(), zone.top(), 3, zone.height()), theme.gold);
            }
        }
        // The base paint runs last, so the text lands on top of the tint and the bar.
        QTextBrowser::paintEvent(event);
    }
};

} // namespace

QString ManuelScreen::ressource()
{
    // The ":/" prefix names a Qt resource compiled into the application, not a file on disk.
    return u":/assets/docs/MANUEL_UTILISATION_BIVORA.md"_s;
}

// The three state pages are built without a parent and are reparented into _etats by addWidget.
// The stacked widget shows its first page, _chargement, until _charger switches it.
ManuelScreen::ManuelScreen(QWidget *parent, QString chemin)
    : QWidget(parent)
    , _chemin(std::move(chemin))
    , _etats(new QStackedWidget(this))
    , _chargement(new QWidget)
    , _erreur(new QLabel(u"Impossible de charger le manuel."_s))
    , _texte(new NavigateurManuel)
{
    setObjectName(u"manuelScreen"_s);
    AppTheme::setGround(this, AppTheme::Ground::Reading);

    auto *barre = new QWidget(this);
    barre->setObjectName(u"manuelBarre"_s);
    AppTheme::setGround(barre, AppTheme::Ground::Band);
    barre->setFixedHeight(56);
    auto *barreLayout = new QHBoxLayout(barre);
    barreLayout->setContentsMargins(8, 0, 16, 0);
    barreLayout->setSpacing(8);
    auto *retour = new QToolButton(barre);
    retour->setObjectName(u"manuelRetour"_s);
    AppTheme::makeRoundButton(retour, AppTheme::ButtonKind::Navigation, 40);
    retour->setToolTip(u"Retour"_s);
    retour->setAccessibleName(u"Retour"_s);
    connect(retour, &QToolButton::clicked, this, [this] {
        // Outside a PageStack the back button does nothing.
        if (PageStack *pages = PageStack::of(this))
            pages->pop();
    });
    barreLayout->addWidget(retour);
    auto *titre = new QLabel(u"Manuel d'utilisation"_s, barre);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::NavigationTitle);
    barreLayout->addWidget(titre, 1);

    _chargement->setObjectName(u"manuelChargement"_s);
    auto *chargementLayout = new QVBoxLayout(_chargement);
    QProgressBar *cercle = BusyIndicator::bar(u"Chargement du manuel"_s, _chargement);
    cercle->setFixedWidth(160);
    chargementLayout->addWidget(cercle, 0, Qt::AlignCenter);

    // _erreur is stored as a QWidget but was built as a QLabel, so this cast holds.
    auto *erreur = static_cast<QLabel *>(_erreur);
    erreur->setObjectName(u"manuelErreur"_s);
    erreur->setAlignment(Qt::AlignCenter);
    AppTheme::setTextStyle(erreur, AppTheme::TextStyle::BodyLarge);

    _texte->setObjectName(u"manuelTexte"_s);
    _texte->setAccessibleName(u"Manuel d'utilisation"_s);
    _texte->setFrameShape(QFrame::NoFrame);
    // A link in the manual is shown but clicking it neither replaces the page nor opens the system
    // browser.
    _texte->setOpenLinks(false);
    _texte->setOpenExternalLinks(false);
    // Only selection flags are set: text can be selected and copied, and links get no keyboard
    // focus.
    _texte->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    AppTheme::setGround(_texte, AppTheme::Ground::Reading);
    AppTheme::setGround(_texte->viewport(), AppTheme::Ground::Reading);
    retour->setIcon(MaterialIcons::icon(MaterialIcons::arrowBack, &AppTheme::onNavigation));

    // The insertion order sets the indices: loading 0, error 1, text 2.
    _etats->addWidget(_chargement);
    _etats->addWidget(_erreur);
    _etats->addWidget(_texte);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barre);
    layout->addWidget(_etats, 1);

    // Loaded once the page is in place; a page closed before then drops the result with the timer.
    QTimer::singleShot(0, this, &ManuelScreen::_charger);
}

void ManuelScreen::_charger()
{
    // The whole file is read on the event-loop turn after construction. A failed open or read
    // shows the error label and leaves _texte empty and unstyled.
    QFile fichier(_chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        _etats->setCurrentWidget(_erreur);
        return;
    }
    const QByteArray contenu = fichier.readAll();
    // readAll can stop partway through. Checking error() catches a read that failed after some
    // bytes arrived.
    if (fichier.error() != QFileDevice::NoError) {
        _etats->setCurrentWidget(_erreur);
        return;
    }
    // The bytes are taken as UTF-8. setMarkdown replaces the whole document, which is why styling
    // must come after it: _styler reformats the blocks that already exist.
    _texte->setMarkdown(QString::fromUtf8(contenu));
    // The document's colours are the theme's: laid out again when it changes.
    AppTheme::follow(_texte, [this] { _styler(); });
    _etats->setCurrentWidget(_texte);
}

// Headings in the theme's primary colour, airy paragraphs, inline code in gold on a navy tint.
void ManuelScreen::_styler()
{
    QTextDocument *document = _texte->document();
    const AppTheme &theme = AppTheme::current();
    const QColor texte = theme.text;
    // The dark theme's accent is too deep for headings on its page: a lighter tone of it.
    const QColor primaire = theme.darkMode ? theme.primary.lighter(150) : theme.primary;
    // The code tint is the primary colour at alpha 20 of 255 in light mode and 60 in dark mode.
    QColor teinteCode = theme.primary;
    teinteCode.setAlpha(theme.darkMode ? 60 : 20);

    document->setDefaultFont(AppTheme::font(AppTheme::TextStyle::BodyMedium));

    // The root frame gives the whole text 20 px at the sides, 16 at the top and 32 at the bottom.
    // Setting these again on each theme change changes nothing.
    QTextFrameFormat cadre = document->rootFrame()->frameFormat();
    cadre.setLeftMargin(20);
    cadre.setRightMargin(20);
    cadre.setTopMargin(16);
    cadre.setBottomMargin(32);
    document->rootFrame()->setFrameFormat(cadre);

    QTextCursor curseur(document);
    // One edit block makes all these format changes a single undo step.
    curseur.beginEditBlock();
    for (QTextBlock bloc = document->begin(); bloc.isValid(); bloc = bloc.next()) {
        // headingLevel is 0 for body text. Markdown "#" gives 1, "##" gives 2, and so on.
        const int niveau = bloc.blockFormat().headingLevel();
        QTextBlockFormat formatBloc = bloc.blockFormat();
        if (niveau == 0) {
            // A proportional height of 155 means 155 % of the font's normal line height.
            formatBloc.setLineHeight(155, QTextBlockFormat::ProportionalHeight);
        } else {
            formatBloc.setTopMargin(niveau == 1 ? 8 : 18);
            formatBloc.setBottomMargin(niveau == 1 ? 10 : 6);
        }
        // The quote check runs after the heading margins, so a quoted heading keeps 6/6 margins
        // and takes a left margin of 16. paintEvent's "- 14" counts on that 16.
        if (estCitation(bloc)) {
            formatBloc.setLeftMargin(16);
            formatBloc.setTopMargin(6);
            formatBloc.setBottomMargin(6);
        }
        // setBlockFormat acts on the block under the cursor, so the cursor first moves to this
        // block's start.
        curseur.setPosition(bloc.position());
        curseur.setBlockFormat(formatBloc);

        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QTextCharFormat format = fragment.charFormat();
            // Clearing the size step leaves the explicit pixel size set below as the only size
            // rule.
            format.clearProperty(QTextFormat::FontSizeAdjustment);
            if (niveau >= 1) {
                // Level 1 uses TitleLarge, level 2 HeaderTitle, and levels 3 and deeper
                // EmptyState.
                const AppTheme::TextStyle style = niveau == 1   ? AppTheme::TextStyle::TitleLarge
                                                  : niveau == 2 ? AppTheme::TextStyle::HeaderTitle
                                                                : AppTheme::TextStyle::EmptyState;
                const QFont police = AppTheme::font(style);
                format.setProperty(QTextFormat::FontPixelSize, police.pixelSize());
                // Only levels 1 and 2 are bold and in primaire. Deeper headings keep their style's
                // weight and the plain text colour.
                format.setFontWeight(niveau <= 2 ? QFont::Bold : police.weight());
                format.setForeground(niveau <= 2 ? primaire : texte);
            } else if (format.fontFixedPitch()) {
                format.setProperty(QTextFormat::FontPixelSize,
                                   AppTheme::font(AppTheme::TextStyle::Label).pixelSize());
                format.setForeground(theme.gold);
                format.setBackground(teinteCode);
            } else {
                format.setProperty(QTextFormat::FontPixelSize,
                                   AppTheme::font(AppTheme::TextStyle::BodyMedium).pixelSize());
                // Link text takes primaire and other body text takes the theme's text colour.
                format.setForeground(format.isAnchor() ? primaire : texte);
            }
            // Selecting from the fragment's start to its end with KeepAnchor limits setCharFormat
            // to exactly this run.
            curseur.setPosition(fragment.position());
            curseur.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            curseur.setCharFormat(format);
        }
    }
    curseur.endEditBlock();
}
