// The preview of a finished PDF document: its pages one under the other, zoom, print and save a copy.
#include "widgets/pdf_preview_dialog.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "pdf/pdf_printing.h"
#include "pdf/pdf_reader.h"
#include "pdf/pdf_output.h"
#include "widgets/message_bar.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPdfView>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

constexpr int margeFenetre = 16;
constexpr int largeurMax = 720;
constexpr qreal zoomMin = 0.25;
constexpr qreal zoomMax = 4.0;
constexpr qreal pasZoom = 1.25;

// One call of the builder: the bytes, or why there are none.
struct Construction
{
    std::optional<QByteArray> octets;
    QString erreur;
};

// The builder is taken by value: its copy lives in this frame for as long as the call runs, even if the
// dialog that asked goes away meanwhile.
QCoro::Task<Construction> construire(ConstructeurPdf constructeur)
{
    try {
        QByteArray octets = co_await constructeur();
        if (octets.isEmpty())
            co_return Construction{std::nullopt, QStringLiteral("Le document est vide.")};
        co_return Construction{std::move(octets), {}};
    } catch (const std::exception &e) {
        co_return Construction{std::nullopt, QString::fromUtf8(e.what())};
    } catch (...) {
        co_return Construction{std::nullopt, QStringLiteral("Erreur inconnue.")};
    }
}

// The file name proposed for a copy: the caller's name, with no character that would name a folder.
QString nomPropose(const QString &nomFichier)
{
    QString nom = nomFichier.trimmed();
    for (QChar &c : nom)
        if (QStringView(u"/\\:*?\"<>|").contains(c) || c.unicode() < 0x20)
            c = u'_';
    return nom.isEmpty() ? QStringLiteral("document.pdf") : nom;
}

// A title on one line, cut with an ellipsis when the header is too narrow for it.
class TitreElide final : public QLabel
{
public:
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
        setText(fontMetrics().elidedText(_texte, Qt::ElideRight, width()));
    }

private:
    QString _texte;
};

QToolButton *boutonOutil(char16_t glyph, const QString &infobulle, const QString &nom, QWidget *parent)
{
    auto *bouton = new QToolButton(parent);
    bouton->setObjectName(nom);
    bouton->setIcon(MaterialIcons::icon(glyph, AppTheme::current().text));
    bouton->setIconSize(QSize(22, 22));
    bouton->setToolTip(infobulle);
    bouton->setAutoRaise(true);
    return bouton;
}

} // namespace

PdfPreviewDialog::PdfPreviewDialog(ConstructeurPdf constructeur, const QString &nomFichier,
                                 const QString &titre, PdfOutput &sortie, QWidget *parent)
    : QDialog(parent)
    , _constructeur(std::move(constructeur))
    , _nomFichier(nomFichier)
    , _sortie(sortie)
{
    setObjectName(QStringLiteral("apercu_pdf"));
    setWindowTitle(titre);
    setModal(true);

    _zone = new QStackedWidget(this);
    _zone->setObjectName(QStringLiteral("apercu_pdf_zone"));

    _chargement = new QWidget(_zone);
    _chargement->setObjectName(QStringLiteral("apercu_pdf_chargement"));
    auto *progression = new QProgressBar(_chargement);
    progression->setRange(0, 0);
    progression->setTextVisible(false);
    progression->setFixedSize(180, 6);
    auto *attente = new QLabel(QStringLiteral("Préparation du document…"), _chargement);
    AppTheme::setTextStyle(attente, AppTheme::TextStyle::BodyMedium);
    auto *chargementLayout = new QVBoxLayout(_chargement);
    chargementLayout->addStretch();
    chargementLayout->addWidget(progression, 0, Qt::AlignHCenter);
    chargementLayout->addSpacing(12);
    chargementLayout->addWidget(attente, 0, Qt::AlignHCenter);
    chargementLayout->addStretch();

    _vue = new QPdfView(_zone);
    _vue->setObjectName(QStringLiteral("apercu_pdf_vue"));
    _vue->setPageMode(QPdfView::PageMode::MultiPage);
    _vue->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    _vue->setPageSpacing(12);
    _vue->setDocumentMargins(QMargins(16, 16, 16, 16));
    _vue->setFrameShape(QFrame::NoFrame);
    QPalette fond = _vue->palette();
    fond.setColor(QPalette::Dark, AppTheme::current().darkMode ? QColor(0x2A3440) : QColor(0xDDE2E8));
    _vue->setPalette(fond);
    _vue->viewport()->installEventFilter(this);

    auto *erreurPage = new QWidget(_zone);
    auto *icone = new QLabel(erreurPage);
    icone->setPixmap(MaterialIcons::pixmap(MaterialIcons::errorOutline, AppTheme::current().failure, 48,
                                           devicePixelRatioF()));
    _erreur = new QLabel(erreurPage);
    _erreur->setObjectName(QStringLiteral("apercu_pdf_erreur"));
    _erreur->setAlignment(Qt::AlignCenter);
    _erreur->setWordWrap(true);
    auto *erreurLayout = new QVBoxLayout(erreurPage);
    erreurLayout->setContentsMargins(32, 32, 32, 32);
    erreurLayout->addStretch();
    erreurLayout->addWidget(icone, 0, Qt::AlignHCenter);
    erreurLayout->addSpacing(12);
    erreurLayout->addWidget(_erreur);
    erreurLayout->addStretch();

    _zone->addWidget(_chargement);
    _zone->addWidget(_vue);
    _zone->addWidget(erreurPage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_creerEntete(titre));
    layout->addWidget(AppTheme::divider(Qt::Horizontal, this));
    layout->addWidget(_zone, 1);
    layout->addWidget(AppTheme::divider(Qt::Horizontal, this));
    layout->addWidget(_creerBarreActions());

    // The builder first runs once the caller has its hand back.
    QTimer::singleShot(0, this, [this] { _afficher(); });
}

PdfPreviewDialog::~PdfPreviewDialog()
{
    // The view lets go of the document before the document goes.
    _vue->setDocument(nullptr);
}

QWidget *PdfPreviewDialog::_creerEntete(const QString &titre)
{
    auto *entete = new QWidget(this);
    auto *icone = new QLabel(entete);
    // The theme's primary: #1A3A5C in the light theme, a lighter blue that stays visible in the dark one.
    icone->setPixmap(MaterialIcons::pixmap(MaterialIcons::pictureAsPdf, AppTheme::current().primary, 20,
                                           devicePixelRatioF()));
    auto *libelle = new TitreElide(titre, entete);
    libelle->setObjectName(QStringLiteral("apercu_pdf_titre"));
    QFont police = libelle->font();
    police.setPointSizeF(15);
    police.setBold(true);
    libelle->setFont(police);
    auto *fermer = boutonOutil(MaterialIcons::close, QStringLiteral("Fermer"),
                               QStringLiteral("apercu_pdf_fermer"), entete);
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

QWidget *PdfPreviewDialog::_creerBarreActions()
{
    auto *barre = new QWidget(this);
    const QColor encre = AppTheme::current().accentText;

    _imprimerBouton =
        new QPushButton(MaterialIcons::icon(MaterialIcons::print, encre), QStringLiteral("Imprimer"), barre);
    _imprimerBouton->setObjectName(QStringLiteral("apercu_pdf_imprimer"));
    AppTheme::setButtonKind(_imprimerBouton, AppTheme::ButtonKind::Text);
    _imprimerBouton->setToolTip(QStringLiteral("Imprimer le document (Ctrl+P)"));
    _imprimerBouton->setVisible(_sortie.peutImprimer());
    connect(_imprimerBouton, &QPushButton::clicked, this, &PdfPreviewDialog::_lancerImpression);

    _partagerBouton =
        new QPushButton(MaterialIcons::icon(MaterialIcons::share, encre), QStringLiteral("Partager"), barre);
    _partagerBouton->setObjectName(QStringLiteral("apercu_pdf_partager"));
    AppTheme::setButtonKind(_partagerBouton, AppTheme::ButtonKind::Text);
    _partagerBouton->setToolTip(QStringLiteral("Enregistrer une copie du document (Ctrl+S)"));
    connect(_partagerBouton, &QPushButton::clicked, this, &PdfPreviewDialog::_lancerPartage);

    _orientation = boutonOutil(MaterialIcons::cropPortrait, QStringLiteral("Portrait ou paysage"),
                               QStringLiteral("apercu_pdf_orientation"), barre);
    _orientation->setCheckable(true);
    _orientation->setText(QStringLiteral("Portrait"));
    _orientation->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(_orientation, &QToolButton::toggled, this, &PdfPreviewDialog::setPaysage);

    _zoomMoins = boutonOutil(MaterialIcons::zoomOut, QStringLiteral("Réduire (Ctrl+-)"),
                             QStringLiteral("apercu_pdf_zoom_moins"), barre);
    connect(_zoomMoins, &QToolButton::clicked, this, [this] { _zoomer(1 / pasZoom); });
    _zoomPlus = boutonOutil(MaterialIcons::zoomIn, QStringLiteral("Agrandir (Ctrl++)"),
                            QStringLiteral("apercu_pdf_zoom_plus"), barre);
    connect(_zoomPlus, &QToolButton::clicked, this, [this] { _zoomer(pasZoom); });
    _largeur = boutonOutil(MaterialIcons::fitScreen, QStringLiteral("Ajuster à la largeur (Ctrl+0)"),
                           QStringLiteral("apercu_pdf_ajuster"), barre);
    _largeur->setCheckable(true);
    _largeur->setChecked(true);
    connect(_largeur, &QToolButton::clicked, this, &PdfPreviewDialog::_ajusterLargeur);

    auto raccourci = [this](const QKeySequence &touches, auto action) {
        connect(new QShortcut(touches, this), &QShortcut::activated, this, action);
    };
    raccourci(QKeySequence::Print, [this] {
        if (_imprimerBouton->isVisible() && _imprimerBouton->isEnabled())
            _lancerImpression();
    });
    raccourci(QKeySequence::Save, [this] {
        if (_partagerBouton->isEnabled())
            _lancerPartage();
    });
    raccourci(QKeySequence::ZoomIn, [this] { _zoomer(pasZoom); });
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { _zoomer(pasZoom); });
    raccourci(QKeySequence::ZoomOut, [this] { _zoomer(1 / pasZoom); });
    raccourci(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { _ajusterLargeur(); });

    auto *ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(12, 6, 12, 6);
    ligne->setSpacing(4);
    ligne->addWidget(_imprimerBouton);
    ligne->addWidget(_partagerBouton);
    ligne->addSpacing(8);
    ligne->addWidget(_orientation);
    ligne->addStretch();
    ligne->addWidget(_zoomMoins);
    ligne->addWidget(_zoomPlus);
    ligne->addWidget(_largeur);
    return barre;
}

void PdfPreviewDialog::ajusterA(const QRect &fenetre)
{
    const int largeur = std::min(largeurMax, fenetre.width() - 2 * margeFenetre);
    const int hauteur = fenetre.height() - 2 * margeFenetre;
    resize(std::max(largeur, 0), std::max(hauteur, 0));
    move(fenetre.x() + (fenetre.width() - width()) / 2, fenetre.y() + (fenetre.height() - height()) / 2);
}

QPdfDocument *PdfPreviewDialog::document() const
{
    return _lecture ? &_lecture->document : nullptr;
}

void PdfPreviewDialog::setPaysage(bool paysage)
{
    if (_paysage == paysage)
        return;
    _paysage = paysage;
    {
        const QSignalBlocker bloque(_orientation);
        _orientation->setChecked(paysage);
    }
    _orientation->setText(paysage ? QStringLiteral("Paysage") : QStringLiteral("Portrait"));
    _orientation->setIcon(MaterialIcons::icon(
        paysage ? MaterialIcons::cropLandscape : MaterialIcons::cropPortrait, AppTheme::current().text));
    _afficher();
}

QCoro::Task<> PdfPreviewDialog::_afficher()
{
    // Only the latest call shows its result: a rebuild asked for meanwhile makes this one stale.
    const int generation = ++_generation;
    QPointer<PdfPreviewDialog> self(this);
    const Construction resultat = co_await construire(_constructeur);
    if (!self || generation != _generation)
        co_return;
    if (!resultat.octets) {
        _montrerErreur(resultat.erreur);
        co_return;
    }
    auto lecture = std::make_unique<PdfReader>(*resultat.octets);
    if (!lecture->lisible()) {
        _montrerErreur(QStringLiteral("Le document produit n'est pas un PDF lisible."));
        co_return;
    }
    _vue->setDocument(&lecture->document);
    _lecture = std::move(lecture);
    _zone->setCurrentWidget(_vue);
    Q_EMIT apercuAffiche();
}

void PdfPreviewDialog::_montrerErreur(const QString &detail)
{
    _vue->setDocument(nullptr);
    _lecture.reset();
    _erreur->setText(QStringLiteral("Le document n'a pas pu être préparé.\n%1").arg(detail));
    _zone->setCurrentIndex(_zone->indexOf(_erreur->parentWidget()));
    Q_EMIT apercuAffiche();
}

QCoro::Task<> PdfPreviewDialog::_executer(QString echec, void (PdfPreviewDialog::*action)(const QByteArray &))
{
    if (_occupe)
        co_return;
    QPointer<PdfPreviewDialog> self(this);
    _setOccupe(true);
    const Construction resultat = co_await construire(_constructeur);
    if (!self)
        co_return;
    if (resultat.octets)
        (this->*action)(*resultat.octets);
    else
        MessageBar::show(this, QStringLiteral("%1 : %2").arg(echec, resultat.erreur), MessageBar::Failure);
    // The action's own dialog may have outlived this one.
    if (self)
        _setOccupe(false);
}

void PdfPreviewDialog::_imprimer(const QByteArray &octets)
{
    QPointer<PdfPreviewDialog> self(this);
    QPrinter printer(QPrinter::HighResolution);
    const int pages = PdfPrinting::preparer(printer, octets, _nomFichier);
    if (!_sortie.choisirImprimante(printer, pages, this) || !self)
        return;
    if (const auto erreur = PdfPrinting::imprimer(printer, octets))
        MessageBar::show(this, QStringLiteral("Impression impossible : %1").arg(*erreur),
                         MessageBar::Failure);
}

void PdfPreviewDialog::_partager(const QByteArray &octets)
{
    QPointer<PdfPreviewDialog> self(this);
    const QString chemin = _sortie.choisirFichier(nomPropose(_nomFichier), this);
    if (chemin.isEmpty() || !self)
        return;
    // Written beside the target and renamed over it: a failed write leaves no half file behind.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size() || !fichier.commit()) {
        MessageBar::show(
            this, QStringLiteral("Impossible d'enregistrer le document : %1").arg(fichier.errorString()),
            MessageBar::Failure);
        return;
    }
    MessageBar::show(this, QStringLiteral("Document enregistré"), MessageBar::Success);
}

void PdfPreviewDialog::_lancerImpression()
{
    _executer(QStringLiteral("Impression impossible"), &PdfPreviewDialog::_imprimer);
}

void PdfPreviewDialog::_lancerPartage()
{
    _executer(QStringLiteral("Enregistrement impossible"), &PdfPreviewDialog::_partager);
}

void PdfPreviewDialog::_setOccupe(bool occupe)
{
    _occupe = occupe;
    _imprimerBouton->setEnabled(!occupe);
    _partagerBouton->setEnabled(!occupe);
    _orientation->setEnabled(!occupe);
}

void PdfPreviewDialog::_zoomer(qreal facteur)
{
    qreal actuel = _vue->zoomFactor();
    if (_vue->zoomMode() == QPdfView::ZoomMode::FitToWidth && document()) {
        // The view does not tell the factor it fits with: it is the viewport's width over the page's.
        const qreal pixelsParPoint = logicalDpiX() / 72.0;
        const qreal page = _lecture->document.pagePointSize(0).width() * pixelsParPoint;
        const QMargins marges = _vue->documentMargins();
        if (page > 0)
            actuel = (_vue->viewport()->width() - marges.left() - marges.right()) / page;
    }
    _vue->setZoomMode(QPdfView::ZoomMode::Custom);
    _vue->setZoomFactor(std::clamp(actuel * facteur, zoomMin, zoomMax));
    _largeur->setChecked(false);
}

void PdfPreviewDialog::_ajusterLargeur()
{
    _vue->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    _largeur->setChecked(true);
}

bool PdfPreviewDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _vue->viewport() && event->type() == QEvent::Wheel) {
        auto *roue = static_cast<QWheelEvent *>(event);
        if (roue->modifiers() & Qt::ControlModifier) {
            const int crans = roue->angleDelta().y();
            if (crans != 0)
                _zoomer(crans > 0 ? pasZoom : 1 / pasZoom);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
