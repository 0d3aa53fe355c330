// The choice of a guest already in the register, in a booking or a walk-in form: a search field whose
// suggestions (initials, name over telephone, and at the right the number of stays or the nationality)
// drop under it ("Aucun client trouvé." when a
// search finds none), and, once one is taken, the client's card with a button that lets it go. The form
// keeps what it fills from the client. A register that could not be read is said in place of the search,
// with "Réessayer": never an empty register, in which the guest would be created a second time.
#pragma once

#include "models/client.h"

#include <QWidget>

#include <optional>

class CardListView;
class NoticeBox;
class QLabel;
class SearchField;
template <typename Record> class RecordTableModel;

class ChoixClient : public QWidget
{
    Q_OBJECT

public:
    // hint is the search field's, accessibleName what it searches.
    ChoixClient(const QString &hint, const QString &accessibleName, QWidget *parent = nullptr);
    ~ChoixClient() override;

    // How many suggestions show at most; and whether a click in an empty field offers the first
    // clients of the register (the booking wizard) or nothing until something is typed.
    void setLimite(int limite);
    void setPremiersSansRecherche(bool offerts);
    // What a suggestion shows at its right, in grey: the number of stays ("3 séj.", when above 0) or the
    // nationality (when known).
    enum class Droite
    {
        Sejours,
        Nationalite,
    };
    void setDroite(Droite droite);

    void setClients(QList<Client> clients);
    // The register could not be read: what went wrong and "Réessayer" in place of the search.
    void echecLecture(const QString &erreur);
    bool enEchec() const { return _echec.has_value(); }
    // The clients a search offers: those whose lower-case full name, or telephone, contains it, at most
    // limite, in the register's order; for an empty search the first premiersSansRecherche of them.
    static QList<Client> filtrer(const QList<Client> &clients, const QString &recherche, int limite,
                                 int premiersSansRecherche);
    // The suggestions as the field stands now.
    QList<Client> suggestions() const;
    // Searches text as if it had been typed.
    void setRecherche(const QString &texte);

    const std::optional<Client> &client() const { return _client; }
    // Takes client as the form's guest (shows its card, hides the search) and emits choisi.
    void choisir(const Client &client);
    // Lets the guest go: back to an empty search; emits retire.
    void retirer();

Q_SIGNALS:
    void choisi(const Client &client);
    void retire();
    // "Réessayer" under a register that could not be read.
    void reessayer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montrer(bool ouvertes);
    void rafraichir();

    SearchField *_recherche;
    CardListView *_suggestions;
    RecordTableModel<Client> *_modele;
    QLabel *_aucun;
    NoticeBox *_echecBoite;
    std::optional<QString> _echec;
    QWidget *_carte;
    QLabel *_nom;
    QLabel *_detail;
    QList<Client> _clients;
    QString _texte; // the search as typed; the field shows the chosen client's name instead
    std::optional<Client> _client;
    int _limite = 6;
    bool _premiers = false;
    bool _ouvertes = false;
    Droite _droite = Droite::Sejours;
};
