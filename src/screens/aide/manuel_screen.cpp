// The user manual: the Markdown document shipped with the application, rendered in a full-screen page.
#include "screens/aide/manuel_screen.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/page_stack.h"
#include "screens/shared/widgets/shell_style.h"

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
    return bloc.blockFormat().intProperty(QTextFormat::BlockQuoteLevel) > 0;
}

// The rendered manual; block quotes get a light gold ground with a gold bar at their left.
class NavigateurManuel : public QTextBrowser
{
public:
    NavigateurManuel(bool isDark, QWidget *parent)
        : QTextBrowser(parent)
        , _isDark(isDark)
    {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(viewport());
            const QPointF decalage(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
            QColor fond = AppTheme::light().gold;
            fond.setAlphaF(_isDark ? 0.14f : 0.12f);
            for (QTextBlock bloc = document()->begin(); bloc.isValid(); bloc = bloc.next()) {
                if (!estCitation(bloc))
                    continue;
                QRectF zone = document()->documentLayout()->blockBoundingRect(bloc).translated(decalage);
                zone.setLeft(zone.left() + bloc.blockFormat().leftMargin() - 14);
                zone.adjust(0, -2, 0, 2);
                painter.fillRect(zone, fond);
                painter.fillRect(QRectF(zone.left(), zone.top(), 3, zone.height()), AppTheme::light().gold);
            }
        }
        QTextBrowser::paintEvent(event);
    }

private:
    bool _isDark;
};

} // namespace

ManuelScreen::ManuelScreen(bool isDark, QWidget *parent, QString chemin)
    : QWidget(parent)
    , _isDark(isDark)
    , _chemin(std::move(chemin))
    , _etats(new QStackedWidget(this))
    , _chargement(new QWidget)
    , _erreur(new QLabel(u"Impossible de charger le manuel."_s))
    , _texte(new NavigateurManuel(isDark, nullptr))
{
    setObjectName(u"manuelScreen"_s);
    setAttribute(Qt::WA_StyledBackground);
    const QColor texte = AppTheme::of(isDark).text;
    const QColor fond = isDark ? QColor(0x0F, 0x19, 0x23) : QColor(Qt::white);
    setStyleSheet(u"#manuelScreen { background: %1; }"_s.arg(fond.name()));

    auto *barre = new QWidget(this);
    barre->setObjectName(u"manuelBarre"_s);
    barre->setAttribute(Qt::WA_StyledBackground);
    barre->setFixedHeight(56);
    barre->setStyleSheet(u"#manuelBarre { background: %1; }"_s.arg(AppTheme::of(isDark).primary.name()));
    auto *barreLayout = new QHBoxLayout(barre);
    barreLayout->setContentsMargins(8, 0, 16, 0);
    barreLayout->setSpacing(8);
    auto *retour = ShellStyle::boutonRond(u"manuelRetour"_s, 40, u"rgba(255,255,255,0.12)"_s, barre);
    retour->setToolTip(u"Retour"_s);
    retour->setIcon(MaterialIcons::icon(MaterialIcons::arrowBack, Qt::white));
    connect(retour, &QToolButton::clicked, this, [this] {
        if (PageStack *pages = PageStack::of(this))
            pages->pop();
    });
    barreLayout->addWidget(retour);
    auto *titre = new QLabel(u"Manuel d'utilisation"_s, barre);
    titre->setStyleSheet(u"color: white; font-size: 18px; font-weight: 600; background: transparent;"_s);
    barreLayout->addWidget(titre, 1);

    _chargement->setObjectName(u"manuelChargement"_s);
    auto *chargementLayout = new QVBoxLayout(_chargement);
    auto *cercle = new QProgressBar(_chargement);
    cercle->setRange(0, 0);
    cercle->setTextVisible(false);
    cercle->setFixedWidth(160);
    chargementLayout->addWidget(cercle, 0, Qt::AlignCenter);

    auto *erreur = static_cast<QLabel *>(_erreur);
    erreur->setObjectName(u"manuelErreur"_s);
    erreur->setAlignment(Qt::AlignCenter);
    erreur->setStyleSheet(u"color: %1; font-size: 14px;"_s.arg(texte.name()));

    _texte->setObjectName(u"manuelTexte"_s);
    _texte->setFrameShape(QFrame::NoFrame);
    _texte->setOpenLinks(false);
    _texte->setOpenExternalLinks(false);
    _texte->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    _texte->setStyleSheet(
        u"QTextBrowser { background: %1; color: %2; border: none; selection-background-color: %3; }"_s.arg(
            fond.name(), texte.name(), isDark ? u"#2E6DA4"_s : u"#C9D8E8"_s));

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
    QFile fichier(_chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        _etats->setCurrentWidget(_erreur);
        return;
    }
    const QByteArray contenu = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError) {
        _etats->setCurrentWidget(_erreur);
        return;
    }
    _texte->setMarkdown(QString::fromUtf8(contenu));
    _styler();
    _etats->setCurrentWidget(_texte);
}

// Headings in the theme's primary colour, airy paragraphs, inline code in gold on a navy tint.
void ManuelScreen::_styler()
{
    QTextDocument *document = _texte->document();
    const QColor texte = AppTheme::of(_isDark).text;
    const QColor primaire = _isDark ? QColor(0x6F, 0xA8, 0xDC) : AppTheme::of(false).primary;
    const QColor teinteCode = _isDark ? QColor(0x2E, 0x6D, 0xA4, 60) : QColor(0x1A, 0x3A, 0x5C, 20);

    QFont base = document->defaultFont();
    base.setPixelSize(14);
    document->setDefaultFont(base);

    QTextFrameFormat cadre = document->rootFrame()->frameFormat();
    cadre.setLeftMargin(20);
    cadre.setRightMargin(20);
    cadre.setTopMargin(16);
    cadre.setBottomMargin(32);
    document->rootFrame()->setFrameFormat(cadre);

    QTextCursor curseur(document);
    curseur.beginEditBlock();
    for (QTextBlock bloc = document->begin(); bloc.isValid(); bloc = bloc.next()) {
        const int niveau = bloc.blockFormat().headingLevel();
        QTextBlockFormat formatBloc = bloc.blockFormat();
        if (niveau == 0) {
            formatBloc.setLineHeight(155, QTextBlockFormat::ProportionalHeight);
        } else {
            formatBloc.setTopMargin(niveau == 1 ? 8 : 18);
            formatBloc.setBottomMargin(niveau == 1 ? 10 : 6);
        }
        if (estCitation(bloc)) {
            formatBloc.setLeftMargin(16);
            formatBloc.setTopMargin(6);
            formatBloc.setBottomMargin(6);
        }
        curseur.setPosition(bloc.position());
        curseur.setBlockFormat(formatBloc);

        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QTextCharFormat format = fragment.charFormat();
            format.clearProperty(QTextFormat::FontSizeAdjustment);
            if (niveau == 1 || niveau == 2) {
                format.setProperty(QTextFormat::FontPixelSize, niveau == 1 ? 22 : 18);
                format.setFontWeight(QFont::Bold);
                format.setForeground(primaire);
            } else if (niveau >= 3) {
                format.setProperty(QTextFormat::FontPixelSize, 15);
                format.setFontWeight(QFont::DemiBold);
                format.setForeground(texte);
            } else if (format.fontFixedPitch()) {
                format.setProperty(QTextFormat::FontPixelSize, 13);
                format.setForeground(AppTheme::light().gold);
                format.setBackground(teinteCode);
            } else {
                format.setProperty(QTextFormat::FontPixelSize, 14);
                format.setForeground(format.isAnchor() ? primaire : texte);
            }
            curseur.setPosition(fragment.position());
            curseur.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            curseur.setCharFormat(format);
        }
    }
    curseur.endEditBlock();
}
