// The laundry's articles with their four service tariffs (a tariff of 0: the service is not offered):
// counted, searched by name or category, a card per article, their creation, edit and deletion, and the
// server's default set in place of the whole catalogue.
#pragma once

#include "models/article_pressing.h"
#include "widgets/page_catalogue.h"
#include "widgets/record_table_model.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class BusyButton;
class QPushButton;

class PressingTab : public PageCatalogue
{
    Q_OBJECT

public:
    struct Operations
    {
        std::function<QCoro::Task<bool>(ArticlePressing)> onSave;
        std::function<QCoro::Task<bool>(int)> onDelete;
        // Replaces every article of the hotel with the server's default set.
        std::function<QCoro::Task<bool>()> onInitDefaut;
    };

    explicit PressingTab(Operations operations, QWidget *parent = nullptr);

    void setArticles(const QList<ArticlePressing> &articles);
    const QList<ArticlePressing> &articles() const { return _model->records(); }
    QList<ArticlePressing> filtres() const;
    bool initialisation() const { return _initialisation; }

    void ouvrir(const std::optional<ArticlePressing> &article = std::nullopt);
    void confirmerSuppression(const ArticlePressing &article);
    void initialiserDefaut();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _setInitialisation(bool enCours);

    Operations _operations;
    RecordTableModel<ArticlePressing> *_model;
    BusyButton *_defauts;
    QPushButton *_ajouter;
    BusyButton *_chargerDefauts;
    bool _initialisation = false;
};
