// The withdrawal of defective units of a product.
#include "screens/stock/mouvements/retrait_defectueux_dialog.h"

#include "base/formatters.h"
#include "screens/stock/stock_champs.h"
#include "widgets/app_theme.h"
#include "widgets/form_rows.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {
// Wide enough for its title at the dialogs' size.
constexpr int retraitLargeur = 420;
} // namespace

// The three callables are only stored here; _montre is the product the next withdrawal is planned
// on, and _relu may replace it later.
RetraitDefectueuxDialog::RetraitDefectueuxDialog(ProduitMontre montre, Action retirer, Action verifier,
                                                 Relire relire, QWidget *parent)
    : FormDialog(u"Retrait produit défectueux"_s, MaterialIcons::warningAmber, u"Enregistrer"_s, parent)
    , _montre(std::move(montre))
    , _retirer(std::move(retirer))
    , _verifierRetrait(std::move(verifier))
    , _relire(std::move(relire))
{
    const StockProduit &produit = _montre.produit;
    setObjectName(u"retraitDefectueuxDialog"_s);
    setAccent(AppTheme::pending());
    // One label serves both the field's accessible text and its caption, so the two always show
    // the same unit.
    const QString libelle = libelleQuantite(produit.unite);
    _quantiteCtrl = StockChamps::quantite(libelle, u"quantiteRetrait"_s, this);
    _motif = new QPlainTextEdit(this);
    _motif->setObjectName(u"motifRetrait"_s);
    _motif->setAccessibleName(u"Motif / raison"_s);
    _motif->setPlaceholderText(u"Motif / raison *"_s);
    _motif->setTabChangesFocus(true);
    // Room for two lines of text plus 20 px; with a line spacing of 16 px the box is 52 px high.
    _motif->setFixedHeight(_motif->fontMetrics().lineSpacing() * 2 + 20);

    // _creerRappel also stores the stock label in _stock, which _relu rewrites after a re-read, so
    // it has to run before any reply can come back.
    body()->addWidget(_creerRappel(produit));
    body()->addWidget(FormRows::captioned(libelle, _quantiteCtrl, this));
    body()->addWidget(FormRows::captioned(u"Motif / raison *"_s, _motif, this));

    connect(_quantiteCtrl, &MoneyField::edited, this, &RetraitDefectueuxDialog::_verifier);
    connect(_motif, &QPlainTextEdit::textChanged, this, &RetraitDefectueuxDialog::_verifier);
    connect(this, &FormDialog::submitted, this, &RetraitDefectueuxDialog::_confirmer);
    // Run once so the button matches the fields as they open, before any edit fires the two
    // signals above.
    _verifier();
    setMinimumWidth(retraitLargeur);
    _quantiteCtrl->setFocus();
}

QString RetraitDefectueuxDialog::libelleQuantite(const QString &unite)
{
    // With "kg" this gives "Quantité (kg) *"; with an empty unit the two spaces stay, giving
    // "Quantité  *".
    return u"Quantité "_s + (unite.isEmpty() ? QString() : u'(' + unite + u')') + u" *"_s;
}

QWidget *RetraitDefectueuxDialog::_creerRappel(const StockProduit &produit)
{
    auto *boite = new QFrame(this);
    boite->setObjectName(u"rappelProduit"_s);
    AppTheme::setTint(boite, AppTheme::pending(), 0.08);

    auto *icone = new IconLabel(MaterialIcons::inventory2, &AppTheme::mutedText, 20, boite);
    auto *nom = new QLabel(produit.nom, boite);
    nom->setWordWrap(true);
    AppTheme::setTextStyle(nom, AppTheme::TextStyle::Strong);
    auto *stock = new QLabel(texteStock(produit), boite);
    stock->setObjectName(u"stockActuel"_s);
    AppTheme::setTextStyle(stock, AppTheme::TextStyle::Caption);
    _stock = stock;

    auto *ligne = new QHBoxLayout(boite);
    ligne->setContentsMargins(12, 10, 12, 10);
    ligne->setSpacing(10);
    ligne->addWidget(icone);
    ligne->addWidget(nom, 1);
    ligne->addWidget(stock);
    return boite;
}

QString RetraitDefectueuxDialog::texteStock(const StockProduit &produit)
{
    // The formatted quantity, a space, then the unit; an empty unit leaves a trailing space.
    return u"Stock : "_s + Formatters::quantite(produit.stockActuel) + u' ' + produit.unite;
}

std::optional<double> RetraitDefectueuxDialog::_quantite() const
{
    // An unreadable, zero or negative entry gives nothing: 0 and -1 are refused, 2.5 passes as
    // 2.5.
    const auto quantite = _quantiteCtrl->value();
    if (!quantite || *quantite <= 0)
        return std::nullopt;
    return quantite;
}

void RetraitDefectueuxDialog::_verifier()
{
    // Both are needed: a positive quantity and a reason that is not blank once trimmed, so a
    // reason of only spaces keeps the button off.
    setSubmitAllowed(_quantite() && !_motif->toPlainText().trimmed().isEmpty());
}

void RetraitDefectueuxDialog::_confirmer()
{
    // The figures are read once and captured by value, with a copy of _montre, so the send and its
    // check carry the same values even if the fields change or _relu replaces _montre while they
    // are out.
    const auto quantite = _quantite();
    const QString motif = _motif->toPlainText().trimmed();
    if (!quantite || motif.isEmpty())
        return;
    // The stock in hand is not compared: the server decides, and its refusal keeps the dialog open.
    submitOnce<Api::WriteOutcome>(
        [this, montre = _montre, q = *quantite, motif] { return _retirer(montre, q, motif); },
        [this, montre = _montre, q = *quantite, motif] { return _verifierRetrait(montre, q, motif); },
        [this](Api::WriteOutcome issue) {
            // Accepted before enregistre is emitted, so listeners already find the dialog closed,
            // as the signal promises.
            if (issue.done()) {
                accept();
                Q_EMIT enregistre();
                return;
            }
            // A failure without a message still shows something.
            const QString message = issue.message.isEmpty() ? u"Erreur"_s : issue.message;
            if (issue.earlierRecorded) {
                // The stock is read again before this withdrawal is sent.
                Q_EMIT anterieurEnregistre();
                // The product is read again, and _relu receives the result together with the
                // server's message.
                submit(_relire(),
                       [this, message](std::optional<ProduitMontre> montre) { _relu(montre, message); });
                return;
            }
            // Any other failure is shown and the dialog stays open, so the same press can be tried
            // again.
            showFailure(message);
        });
}

// The earlier withdrawal is neither a failure nor this one's success: said in orange, with the stock as it
// now stands, on which the next press is planned.
void RetraitDefectueuxDialog::_relu(const std::optional<ProduitMontre> &montre, const QString &message)
{
    // The read failed: _montre is left unchanged, so the next press is still planned on the
    // product as it was first shown.
    if (!montre) {
        showWarning(message + u" Le stock n'a pas pu être relu."_s);
        return;
    }
    // From now on the next press is planned on the stock just read, and the reminder box shows
    // that stock.
    _montre = *montre;
    _stock->setText(texteStock(_montre.produit));
    showWarning(message + u' ' + texteStock(_montre.produit) + u'.');
}
