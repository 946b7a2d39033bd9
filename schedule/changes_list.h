#pragma once
// The list of a plan's changes. While it holds none it says so in its place, and shows the
// keyboard focus around those words when it has it: an empty table has no cell to show it on.
#include <QTableView>

namespace morvelin::ui {

class ChangesList : public QTableView {
    Q_OBJECT

public:
    explicit ChangesList(QWidget* parent);

    // What it says while it is empty.
    static QString emptyText();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool empty() const;
};

}  // namespace morvelin::ui
