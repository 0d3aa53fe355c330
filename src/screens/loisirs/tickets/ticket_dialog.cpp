// The ticket of a pool entry or a game booking just recorded.
#include "screens/loisirs/tickets/ticket_dialog.h"

#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/pdf_preview.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

// The builder, the print task, the file name and the title are kept as members because imprimer
// and apercu use them after the dialog has been accepted.
TicketDialog::TicketDialog(char16_t icone, PdfBuilder apercu, Impression imprimer, QString nomFichier,
                           QString titre, QWidget *parent)
    : QDialog(parent)
    , _apercu(std::move(apercu))
    , _imprimer(std::move(imprimer))
    , _nomFichier(std::move(nomFichier))
    , _titre(std::move(titre))
{
    setObjectName(u"ticketDialog"_s);
    setWindowTitle(u"Impression"_s);
    setModal(true);
    setMinimumWidth(260);
    const AppTheme &theme = AppTheme::current();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 12);
    layout->setSpacing(4);

    auto *entete = new QHBoxLayout;
    auto *symbole = new QLabel(this);
    symbole->setPixmap(MaterialIcons::pixmap(icone, theme.accentText, 24, devicePixelRatioF()));
    auto *titreDialogue = new QLabel(u"Impression"_s, this);
    AppTheme::setTextStyle(titreDialogue, AppTheme::TextStyle::TitleMedium);
    entete->addWidget(symbole);
    entete->addWidget(titreDialogue, 1);
    layout->addLayout(entete);
    layout->addSpacing(8);

    // option builds a text-style button with an accent-coloured icon, names it so it can be found,
    // and appends it to the column. It returns the button so the caller can connect its click.
    // theme is captured by reference, which is fine because option is used only inside this
    // constructor.
    const auto option = [this, layout, &theme](const QString &nom, char16_t glyphe, const QString &texte) {
        auto *bouton = new QPushButton(MaterialIcons::icon(glyphe, theme.accentText), texte, this);
        bouton->setObjectName(nom);
        AppTheme::setButtonKind(bouton, AppTheme::ButtonKind::Text);
        layout->addWidget(bouton);
        return bouton;
    };
    connect(option(u"imprimer"_s, MaterialIcons::print, u"Imprimer"_s), &QPushButton::clicked, this,
            &TicketDialog::imprimer);
    connect(option(u"apercu"_s, MaterialIcons::visibility, u"Aperçu"_s), &QPushButton::clicked, this,
            &TicketDialog::apercu);
    // "Ne pas imprimer" just rejects the dialog: nothing is printed and no preview opens.
    connect(option(u"nePasImprimer"_s, MaterialIcons::close, u"Ne pas imprimer"_s), &QPushButton::clicked,
            this, &QDialog::reject);
}

// The dialog closes first; the outcome of the print is said by the window it was opened over.
void TicketDialog::imprimer()
{
    // The parent is read before accept so the print's outcome can be shown on it once this dialog
    // is gone. With no parent, the print is never started.
    QWidget *fenetre = parentWidget();
    accept();
    if (!fenetre)
        return;
    // The callback is tied to fenetre. Only an error text is shown; a print that reaches the
    // printer (nullopt) shows nothing.
    Async::when(fenetre, _imprimer(), [fenetre](std::optional<QString> erreur) {
        if (erreur)
            MessageBar::show(fenetre, *erreur, MessageBar::Failure);
    });
}

void TicketDialog::apercu()
{
    // Follows the same order as imprimer: read the parent, close this dialog, then open the
    // preview over the parent with the stored builder, file name and title.
    QWidget *fenetre = parentWidget();
    accept();
    if (fenetre)
        Async::run(fenetre, ouvrirApercuPdf(fenetre, _apercu, _nomFichier, _titre));
}
