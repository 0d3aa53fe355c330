// The preview of a finished PDF document: its pages one under the other, zoom, print and save a copy.
#include "widgets/pdf_preview_dialog.h"

#include "pdf/pdf_output.h"
#include "pdf/pdf_reader.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/pdf_output_actions.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPdfView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <exception>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The gap kept on each side between the dialog and the rectangle fitTo fits it in, so it is
// subtracted twice from each dimension.
constexpr int margeFenetre = 16;
// The widest the dialog grows; its height has no such cap. Example: an 800 wide window gives
// min(720, 800 - 32) = 720.
constexpr int largeurMax = 720;
// Bounds of the custom zoom factor, applied by the clamp in _zoom: a step in from 3.5 gives 4.375,
// kept at 4.0.
constexpr qreal zoomMin = 0.25;
constexpr qreal zoomMax = 4.0;
// One zoom step; zooming out divides by it, so a step in then out returns to the same factor
// unless the clamp cut it.
constexpr qreal pasZoom = 1.25;

// One call of the builder: the bytes, or why there are none.
struct Construction
{
    // Set only when the builder returned non-empty bytes; erreur is then empty, otherwise it holds
    // the reason.
    std::optional<QByteArray> octets;
    QString erreur;
};

// The builder is taken by value: its copy lives in this frame for as long as the call runs, even if the
// dialog that asked goes away meanwhile.
QCoro::Task<Construction> construire(PdfBuilder constructeur)
{
    // Every failure of the builder (empty bytes, a std::exception, anything else thrown) becomes
    // an erreur, so no exception leaves this task and callers test octets alone.
    try {
        QByteArray octets = co_await constructeur();
        // Empty bytes count as a failure, so no reader is ever made from a zero-length document.
        if (octets.isEmpty())
            co_return Construction{std::nullopt, u"Le document est vide."_s};
        co_return Construction{std::move(octets), {}};
    } catch (const std::exception &e) {
        co_return Construction{std::nullopt, QString::fromUtf8(e.what())};
    } catch (...) {
        co_return Construction{std::nullopt, u"Erreur inconnue."_s};
    }
}

// A title on one line, cut with an ellipsis when the header is too narrow for it.
class TitreElide final : public QLabel
{
public:
    // The Ignored horizontal policy lets the layout make the label narrower than its text; the
    // full title stays readable in the tooltip.
    explicit TitreElide(const QString &texte, QWidget *parent = nullptr)
        : QLabel(parent)
        , _texte(texte)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(texte);
        setText(texte);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        // Elides from the kept _texte, not from the text shown, so widening the header brings back
        // characters cut earlier.
        setText(fontMetrics().elidedText(_texte, Qt::ElideRight, width()));
    }

private:
    QString _texte;
};

// A flat tool button whose icon is drawn in the theme's text colour at 22 pixels.
QToolButton *boutonOutil(char16_t glyph, const QString &infobulle, const QString &nom, QWidget *parent)
{
    auto *bouton = new QToolButton(parent);
    bouton->setObjectName(nom);
    bouton->setIcon(MaterialIcons::icon(glyph, AppTheme::current().text));
    bouton->setIconSize(QSize(22, 22));
    bouton->setToolTip(infobulle);
    // Named by its action, without the shortcut that the tooltip adds.
    bouton->setAccessibleName(infobulle.section(u" ("_s, 0, 0));
    bouton->setAutoRaise(true);
    return bouton;
}

} // namespace

// The area holds three pages (waiting, pages, failure) and starts on the waiting one; the document
// itself is only built by _showDocument, after construction.
PdfPreviewDialog::PdfPreviewDialog(PdfBuilder constructeur, const QString &nomFichier, const QString &titre,
                                   PdfOutput &sortie, QWidget *parent)
    : QDialog(parent)
    , _builder(std::move(constructeur))
    , _fileName(nomFichier)
    , _output(sortie)
{
    setObjectName(u"apercu_pdf"_s);
    setWindowTitle(titre);
    setModal(true);

    _area = new QStackedWidget(this);
    _area->setObjectName(u"apercu_pdf_zone"_s);

    _loading = new QWidget(_area);
    _loading->setObjectName(u"apercu_pdf_chargement"_s);
    auto *progression = new QProgressBar(_loading);
    // A range of 0 to 0 makes the bar a busy indicator with no value.
    progression->setRange(0, 0);
    progression->setTextVisible(false);
    progression->setFixedSize(180, 6);
    auto *attente = new QLabel(u"Préparation du document…"_s, _loading);
    AppTheme::setTextStyle(attente, AppTheme::TextStyle::BodyMedium);
    auto *chargementLayout = new QVBoxLayout(_loading);
    chargementLayout->addStretch();
    chargementLayout->addWidget(progression, 0, Qt::AlignHCenter);
    chargementLayout->addSpacing(12);
    chargementLayout->addWidget(attente, 0, Qt::AlignHCenter);
    chargementLayout->addStretch();

    _view = new QPdfView(_area);
    _view->setObjectName(u"apercu_pdf_vue"_s);
    _view->setAccessibleName(u"Aperçu du document"_s);
    _view->setPageMode(QPdfView::PageMode::MultiPage);
    _view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    _view->setPageSpacing(12);
    _view->setDocumentMargins(QMargins(16, 16, 16, 16));
    _view->setFrameShape(QFrame::NoFrame);
    QPalette fond = _view->palette();
    fond.setColor(QPalette::Dark, AppTheme::current().darkMode ? QColor(0x2A3440) : QColor(0xDDE2E8));
    _view->setPalette(fond);
    // Ctrl+wheel on the pages reaches eventFilter first, where it zooms instead of scrolling.
    _view->viewport()->installEventFilter(this);

    auto *erreurPage = new QWidget(_area);
    auto *icone = new QLabel(erreurPage);
    icone->setPixmap(MaterialIcons::pixmap(MaterialIcons::errorOutline, AppTheme::current().failure, 48,
                                           devicePixelRatioF()));
    _error = new QLabel(erreurPage);
    _error->setObjectName(u"apercu_pdf_erreur"_s);
    _error->setAlignment(Qt::AlignCenter);
    _error->setWordWrap(true);
    // A document whose data could not be read (the server did not answer) is asked for again here.
    auto *reessayer = new QPushButton(u"Réessayer"_s, erreurPage);
    reessayer->setObjectName(u"apercu_pdf_reessayer"_s);
    AppTheme::setButtonKind(reessayer, AppTheme::ButtonKind::Outlined);
    connect(reessayer, &QPushButton::clicked, this, [this] {
        // _showDocument does not switch to the waiting page itself, so the retry does it before
        // building again.
        _area->setCurrentWidget(_loading);
        _showDocument();
    });
    auto *erreurLayout = new QVBoxLayout(erreurPage);
    erreurLayout->setContentsMargins(32, 32, 32, 32);
    erreurLayout->addStretch();
    erreurLayout->addWidget(icone, 0, Qt::AlignHCenter);
    erreurLayout->addSpacing(12);
    erreurLayout->addWidget(_error);
    erreurLayout->addSpacing(12);
    erreurLayout->addWidget(reessayer, 0, Qt::AlignHCenter);
    erreurLayout->addStretch();

    // The first page added becomes the current one, so the waiting page shows until a build ends.
    _area->addWidget(_loading);
    _area->addWidget(_view);
    _area->addWidget(erreurPage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_buildHeader(titre));
    layout->addWidget(AppTheme::divider(Qt::Horizontal, this));
    layout->addWidget(_area, 1);
    layout->addWidget(AppTheme::divider(Qt::Horizontal, this));
    layout->addWidget(_buildActionBar());

    // The builder first runs once the caller has its hand back.
    QTimer::singleShot(0, this, [this] { _showDocument(); });
}

PdfPreviewDialog::~PdfPreviewDialog()
{
    // The view lets go of the document before the document goes.
    _view->setDocument(nullptr);
}

QWidget *PdfPreviewDialog::_buildHeader(const QString &titre)
{
    auto *entete = new QWidget(this);
    auto *icone = new QLabel(entete);
    // The theme's primary: #1A3A5C in the light theme, a lighter blue that stays visible in the dark one.
    icone->setPixmap(MaterialIcons::pixmap(MaterialIcons::pictureAsPdf, AppTheme::current().primary, 20,
                                           devicePixelRatioF()));
    auto *libelle = new TitreElide(titre, entete);
    libelle->setObjectName(u"apercu_pdf_titre"_s);
    QFont police = libelle->font();
    police.setPointSizeF(15);
    police.setBold(true);
    libelle->setFont(police);
    auto *fermer = boutonOutil(MaterialIcons::close, u"Fermer"_s, u"apercu_pdf_fermer"_s, entete);
    connect(fermer, &QToolButton::clicked, this, &QDialog::reject);

    auto *ligne = new QHBoxLayout(entete);
    ligne->setContentsMargins(16, 10, 8, 10);
    ligne->setSpacing(0);
    ligne->addWidget(icone);
    ligne->addSpacing(8);
    ligne->addWidget(libelle, 1);
    ligne->addWidget(fermer);
    return entete;
}

QWidget *PdfPreviewDialog::_buildActionBar()
{
    auto *barre = new QWidget(this);
    const QColor encre = AppTheme::current().accentText;

    _printButton = new QPushButton(MaterialIcons::icon(MaterialIcons::print, encre), u"Imprimer"_s, barre);
    _printButton->setObjectName(u"apercu_pdf_imprimer"_s);
    AppTheme::setButtonKind(_printButton, AppTheme::ButtonKind::Text);
    _printButton->setToolTip(u"Imprimer le document (Ctrl+P)"_s);
    // Print appears only when the output can print; the Ctrl+P shortcut below tests this
    // visibility too.
    _printButton->setVisible(_output.peutImprimer());
    connect(_printButton, &QPushButton::clicked, this, &PdfPreviewDialog::_startPrint);

    _shareButton = new QPushButton(MaterialIcons::icon(MaterialIcons::share, encre), u"Partager"_s, barre);
    _shareButton->setObjectName(u"apercu_pdf_partager"_s);
    AppTheme::setButtonKind(_shareButton, AppTheme::ButtonKind::Text);
    _shareButton->setToolTip(u"Enregistrer une copie du document (Ctrl+S)"_s);
    connect(_shareButton, &QPushButton::clicked, this, &PdfPreviewDialog::_startShare);

    _orientation = boutonOutil(MaterialIcons::cropPortrait, u"Portrait ou paysage"_s,
                               u"apercu_pdf_orientation"_s, barre);
    _orientation->setCheckable(true);
    _orientation->setText(u"Portrait"_s);
    _orientation->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Toggling rebuilds the document through setLandscape.
    connect(_orientation, &QToolButton::toggled, this, &PdfPreviewDialog::setLandscape);

    _zoomOutButton =
        boutonOutil(MaterialIcons::zoomOut, u"Réduire (Ctrl+-)"_s, u"apercu_pdf_zoom_moins"_s, barre);
    connect(_zoomOutButton, &QToolButton::clicked, this, [this] { _zoom(1 / pasZoom); });
    _zoomInButton =
        boutonOutil(MaterialIcons::zoomIn, u"Agrandir (Ctrl++)"_s, u"apercu_pdf_zoom_plus"_s, barre);
    connect(_zoomInButton, &QToolButton::clicked, this, [this] { _zoom(pasZoom); });
    _fitWidthButton = boutonOutil(MaterialIcons::fitScreen, u"Ajuster à la largeur (Ctrl+0)"_s,
                                  u"apercu_pdf_ajuster"_s, barre);
    _fitWidthButton->setCheckable(true);
    // Checked from the start because the view begins in FitToWidth mode; _zoom and _fitWidth keep
    // the two in step.
    _fitWidthButton->setChecked(true);
    connect(_fitWidthButton, &QToolButton::clicked, this, &PdfPreviewDialog::_fitWidth);

    // Each shortcut is a child of the dialog and lives as long as it.
    auto raccourci = [this](const QKeySequence &touches, auto action) {
        connect(new QShortcut(touches, this), &QShortcut::activated, this, action);
    };
    raccourci(QKeySequence::Print, [this] {
        // The shortcuts do nothing while their button is hidden (masquerSorties, no printer) or
        // disabled by a running print or copy.
        if (_printButton->isVisible() && _printButton->isEnabled())
            _startPrint();
    });
    raccourci(QKeySequence::Save, [this] {
        if (!_shareButton->isHidden() && _shareButton->isEnabled())
            _startShare();
    });
    raccourci(QKeySequence::ZoomIn, [this] { _zoom(pasZoom); });
    // A second zoom-in key, Ctrl with the key that carries "=".
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { _zoom(pasZoom); });
    raccourci(QKeySequence::ZoomOut, [this] { _zoom(1 / pasZoom); });
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { _fitWidth(); });

    auto *ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(12, 6, 12, 6);
    ligne->setSpacing(4);
    ligne->addWidget(_printButton);
    ligne->addWidget(_shareButton);
    ligne->addSpacing(8);
    ligne->addWidget(_orientation);
    ligne->addStretch();
    ligne->addWidget(_zoomOutButton);
    ligne->addWidget(_zoomInButton);
    ligne->addWidget(_fitWidthButton);
    return barre;
}

// Example: a window of 800 × 600 at (100, 50) gives 720 × 568, moved to (140, 66); the centring
// uses the size the dialog actually got after resize.
void PdfPreviewDialog::fitTo(const QRect &fenetre)
{
    const int largeur = std::min(largeurMax, fenetre.width() - 2 * margeFenetre);
    const int hauteur = fenetre.height() - 2 * margeFenetre;
    // Clamped at zero so a window narrower or lower than twice the margin gives no negative size.
    resize(std::max(largeur, 0), std::max(hauteur, 0));
    move(fenetre.x() + (fenetre.width() - width()) / 2, fenetre.y() + (fenetre.height() - height()) / 2);
}

// Null until a build has been read, and again after a failed one.
QPdfDocument *PdfPreviewDialog::document() const
{
    return _reader ? &_reader->document : nullptr;
}

void PdfPreviewDialog::setLandscape(bool paysage)
{
    // An unchanged value returns here, so the rebuild below runs only on a real switch.
    if (_landscape == paysage)
        return;
    _landscape = paysage;
    {
        // Blocks toggled, which would otherwise call setLandscape again when the switch comes from
        // outside the button.
        const QSignalBlocker bloque(_orientation);
        _orientation->setChecked(paysage);
    }
    _orientation->setText(paysage ? u"Paysage"_s : u"Portrait"_s);
    _orientation->setIcon(MaterialIcons::icon(
        paysage ? MaterialIcons::cropLandscape : MaterialIcons::cropPortrait, AppTheme::current().text));
    // Runs the builder again and shows its result in place of the current pages.
    _showDocument();
}

// Each call takes a new generation. Example: two quick switches start calls 1 and 2; if call 1
// ends second, 1 != 2 and its result is dropped.
QCoro::Task<> PdfPreviewDialog::_showDocument()
{
    // Only the latest call shows its result: a rebuild asked for meanwhile makes this one stale.
    const int generation = ++_generation;
    // The dialog may be deleted while the builder runs; no member is touched before this pointer
    // is checked.
    QPointer<PdfPreviewDialog> self(this);
    const Construction resultat = co_await construire(_builder);
    if (!self || generation != _generation)
        co_return;
    if (!resultat.octets) {
        _showError(resultat.erreur);
        co_return;
    }
    // The reader owns the document the view shows. The view gets the new document before the old
    // reader is replaced, so it never points at a freed one.
    auto lecture = std::make_unique<PdfReader>(*resultat.octets);
    if (!lecture->lisible()) {
        _showError(u"Le document produit n'est pas un PDF lisible."_s);
        co_return;
    }
    _view->setDocument(&lecture->document);
    _reader = std::move(lecture);
    _area->setCurrentWidget(_view);
    // Emitted once the area leaves the waiting page, on success here and on failure in _showError.
    Q_EMIT previewShown();
}

void PdfPreviewDialog::_showError(const QString &detail)
{
    // The view lets go of the document before the reader that owns it is freed, as in the
    // destructor.
    _view->setDocument(nullptr);
    _reader.reset();
    _error->setText(u"Le document n'a pas pu être préparé.\n%1"_s.arg(detail));
    // The failure page has no member of its own; it is found as the parent of _error.
    _area->setCurrentIndex(_area->indexOf(_error->parentWidget()));
    Q_EMIT previewShown();
}

// Print and copy build fresh bytes rather than reuse the shown document. While one runs, _busy
// drops any second request and the outputs and orientation are disabled.
QCoro::Task<> PdfPreviewDialog::_runWithDocument(QString echec,
                                                 void (PdfPreviewDialog::*action)(const QByteArray &))
{
    if (_busy)
        co_return;
    QPointer<PdfPreviewDialog> self(this);
    _setBusy(true);
    const Construction resultat = co_await construire(_builder);
    if (!self)
        co_return;
    // Calls the member function given by the caller: _print or _share.
    if (resultat.octets)
        (this->*action)(*resultat.octets);
    else
        MessageBar::show(this, u"%1 : %2"_s.arg(echec, resultat.erreur), MessageBar::Failure);
    // The action's own dialog may have outlived this one.
    if (self)
        _setBusy(false);
}

void PdfPreviewDialog::_print(const QByteArray &octets)
{
    PdfOutputActions::print(this, _output, octets, _fileName);
}

void PdfPreviewDialog::_share(const QByteArray &octets)
{
    PdfOutputActions::saveCopy(this, _output, octets, _fileName);
}

// Hides the outputs for good; their shortcuts follow because they test the buttons' visibility.
void PdfPreviewDialog::masquerSorties()
{
    _printButton->hide();
    _shareButton->hide();
}

void PdfPreviewDialog::_startPrint()
{
    _runWithDocument(u"Impression impossible"_s, &PdfPreviewDialog::_print);
}

void PdfPreviewDialog::_startShare()
{
    _runWithDocument(u"Enregistrement impossible"_s, &PdfPreviewDialog::_share);
}

// The zoom buttons stay usable while a print or copy runs.
void PdfPreviewDialog::_setBusy(bool occupe)
{
    _busy = occupe;
    _printButton->setEnabled(!occupe);
    _shareButton->setEnabled(!occupe);
    _orientation->setEnabled(!occupe);
}

void PdfPreviewDialog::_zoom(qreal facteur)
{
    qreal actuel = _view->zoomFactor();
    if (_view->zoomMode() == QPdfView::ZoomMode::FitToWidth && document()) {
        // The view does not tell the factor it fits with: it is the viewport's width over the page's.
        const qreal pixelsParPoint = logicalDpiX() / 72.0;
        // Example: at 96 dpi a 595-point page is about 793 pixels; a 700 pixel viewport less 32 of
        // margins gives a factor near 0.84, and one step in then gives 1.05.
        const qreal page = _reader->document.pagePointSize(0).width() * pixelsParPoint;
        const QMargins marges = _view->documentMargins();
        // With no page width the current factor is kept, avoiding a division by zero.
        if (page > 0)
            actuel = (_view->viewport()->width() - marges.left() - marges.right()) / page;
    }
    _view->setZoomMode(QPdfView::ZoomMode::Custom);
    _view->setZoomFactor(std::clamp(actuel * facteur, zoomMin, zoomMax));
    // Any step leaves fit-to-width, so its button is unchecked.
    _fitWidthButton->setChecked(false);
}

void PdfPreviewDialog::_fitWidth()
{
    // Only the mode changes; the custom factor stays stored but is not used while the view fits
    // the width.
    _view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    _fitWidthButton->setChecked(true);
}

bool PdfPreviewDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only wheel events on the pages' viewport are examined; the others go to the base filter
    // below.
    if (watched == _view->viewport() && event->type() == QEvent::Wheel) {
        auto *roue = static_cast<QWheelEvent *>(event);
        if (roue->modifiers() & Qt::ControlModifier) {
            const int crans = roue->angleDelta().y();
            if (crans != 0)
                _zoom(crans > 0 ? pasZoom : 1 / pasZoom);
            // A Ctrl+wheel is consumed even when it has no vertical movement, so the view never
            // scrolls on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
