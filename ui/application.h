#pragma once
// What the program sets up once for the whole application before its window opens: the style and
// palette that the layout's colours are drawn with, the font substitutes, names and icon.
#include <QApplication>

namespace morvelin::ui {

void prepareApplication(QApplication& app);

}  // namespace morvelin::ui
