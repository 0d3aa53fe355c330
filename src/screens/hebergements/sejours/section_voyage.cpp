// The trip of a stay as the police record asks for it.
#include "screens/hebergements/sejours/section_voyage.h"

#include "widgets/form_rows.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {
// The code selected for a stay that has none, and the default each list starts on.
const QString autre = u"autre"_s;

// An empty code selects "autre". A code the list lacks is appended with its label, so the list can
// show it and appliquer writes it back unchanged.
void choisir(QComboBox *liste, const QString &code, QString (*label)(const QString &))
{
    const QString voulu = code.isEmpty() ? autre : code;
    if (liste->findData(voulu) < 0)
        liste->addItem(label(voulu), voulu);
    liste->setCurrentIndex(liste->findData(voulu));
}
} // namespace

SectionVoyage::SectionVoyage(QWidget *parent)
    : QWidget(parent)
    , _motif(FormRows::codeList(u"motif"_s, u"Motif"_s, Sejour::motifs(), &Sejour::labelMotif, autre, this))
    , _transport(FormRows::codeList(u"transport"_s, u"Transport"_s, Sejour::transports(),
                                    &Sejour::labelTransport, autre, this))
    , _origine(new TextField(u"Provenance"_s, u"origine"_s, QString(), this))
    , _destination(new TextField(u"Destination"_s, u"destination"_s, QString(), this))
    , _plaque(new TextField(u"Plaque d'immatriculation"_s, u"plaque"_s, QString(), this))
    , _notes(FormRows::notes(u"notes"_s, u"Notes"_s, QString(), 2, this))
{
    setObjectName(u"sectionVoyage"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addLayout(FormRows::cote(FormRows::captioned(u"Motif"_s, _motif, this),
                                      FormRows::captioned(u"Transport"_s, _transport, this)));
    colonne->addLayout(FormRows::cote(_origine, _destination));
    colonne->addWidget(_plaque);
    colonne->addWidget(_notes);
}

void SectionVoyage::setSejour(const Sejour &sejour)
{
    choisir(_motif, sejour.motifVoyage, &Sejour::labelMotif);
    choisir(_transport, sejour.moyenTransport, &Sejour::labelTransport);
    _origine->setText(sejour.origine);
    _destination->setText(sejour.destination);
    _plaque->setText(sejour.plaqueImmatriculation);
    _notes->setPlainText(sejour.notes);
}

// The codes are read from each item's data, not its text, so a code added by choisir is saved as
// it was. Free text is trimmed, which turns a field of only spaces into an empty one.
void SectionVoyage::appliquer(Sejour &sejour) const
{
    sejour.motifVoyage = _motif->currentData().toString();
    sejour.moyenTransport = _transport->currentData().toString();
    sejour.origine = _origine->text().trimmed();
    sejour.destination = _destination->text().trimmed();
    sejour.plaqueImmatriculation = _plaque->text().trimmed();
    sejour.notes = _notes->toPlainText().trimmed();
}

// The caption goes directly above the notes field. Each call adds one more caption.
void SectionVoyage::setLegendeNotes(const QString &legende)
{
    // The cast relies on the constructor having set a QVBoxLayout on this widget.
    auto *colonne = static_cast<QVBoxLayout *>(layout());
    colonne->insertWidget(colonne->indexOf(_notes), FormRows::caption(legende, this));
}
