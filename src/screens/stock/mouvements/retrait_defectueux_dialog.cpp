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

RetraitDefectueuxDialog::RetraitDefectueuxDialog(const StockProduit &produit, Action retirer, Action verifier,
                                                 QWidget *parent)
    : FormDialog(u"Retrait produit défectueux"_s, MaterialIcons::warningAmber, u"Enregistrer"_s, parent)
    , _retirer(std::move(retirer))
    , _verifierRetrait(std::move(verifier))
{
    setObjectName(u"retraitDefectueuxDialog"_s);
    setAccent(AppTheme::pending());
    const QString libelle = libelleQuantite(produit.unite);
    _quantiteCtrl = StockChamps::quantite(libelle, u"quantiteRetrait"_s, this);
    _motif = new QPlainTextEdit(this);
    _motif->setObjectName(u"motifRetrait"_s);
    _motif->setAccessibleName(u"Motif / raison"_s);
    _motif->setPlaceholderText(u"Motif / raison *"_s);
    _motif->setTabChangesFocus(true);
    _motif->setFixedHeight(_motif->fontMetrics().lineSpacing() * 2 + 20);

    body()->addWidget(_creerRappel(produit));
    body()->addWidget(FormRows::captioned(libelle, _quantiteCtrl, this));
    body()->addWidget(FormRows::captioned(u"Motif / raison *"_s, _motif, this));

    connect(_quantiteCtrl, &MoneyField::edited, this, &RetraitDefectueuxDialog::_verifier);
    connect(_motif, &QPlainTextEdit::textChanged, this, &RetraitDefectueuxDialog::_verifier);
    connect(this, &FormDialog::submitted, this, &RetraitDefectueuxDialog::_confirmer);
    _verifier();
    setMinimumWidth(retraitLargeur);
    _quantiteCtrl->setFocus();
}

QString RetraitDefectueuxDialog::libelleQuantite(const QString &unite)
{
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
    auto *stock =
        new QLabel(u"Stock : "_s + Formatters::quantite(produit.stockActuel) + u' ' + produit.unite, boite);
    stock->setObjectName(u"stockActuel"_s);
    AppTheme::setTextStyle(stock, AppTheme::TextStyle::Caption);

    auto *ligne = new QHBoxLayout(boite);
    ligne->setContentsMargins(12, 10, 12, 10);
    ligne->setSpacing(10);
    ligne->addWidget(icone);
    ligne->addWidget(nom, 1);
    ligne->addWidget(stock);
    return boite;
}

std::optional<double> RetraitDefectueuxDialog::_quantite() const
{
    const auto quantite = _quantiteCtrl->value();
    if (!quantite || *quantite <= 0)
        return std::nullopt;
    return quantite;
}

void RetraitDefectueuxDialog::_verifier()
{
    setSubmitAllowed(_quantite() && !_motif->toPlainText().trimmed().isEmpty());
}

void RetraitDefectueuxDialog::_confirmer()
{
    const auto quantite = _quantite();
    const QString motif = _motif->toPlainText().trimmed();
    if (!quantite || motif.isEmpty())
        return;
    // The stock in hand is not compared: the server decides, and its refusal keeps the dialog open.
    submitOnce<Api::WriteOutcome>([this, q = *quantite, motif] { return _retirer(q, motif); },
                                  [this, q = *quantite, motif] { return _verifierRetrait(q, motif); },
                                  [this](Api::WriteOutcome issue) {
                                      if (!issue.done()) {
                                          showFailure(issue.message.isEmpty() ? u"Erreur"_s : issue.message);
                                          return;
                                      }
                                      accept();
                                      Q_EMIT enregistre();
                                  });
}
