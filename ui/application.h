#pragma once
// What the program sets up once for the whole application before its window opens: the style and
// palette that the layout's colours are drawn with, the font substitutes and names. (The icon is
// the window's own, given once its first frame is painted: see MainWindow.)

namespace morvelin::ui {

void prepareApplication();

}  // namespace morvelin::ui
