// The yardstick that the Linux program's start-up and memory are measured
// against: the least a Qt program does to show a window with one line of
// text in the program's font (Liberation Sans bold, 12 pixels, the face its
// Arial maps to), so that both load a face and lay out text.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Label");
  window.resize(165, 117);
  QFont font("Liberation Sans");
  font.setPixelSize(12);
  font.setBold(true);
  QLabel label("Amount", &window);
  label.setFont(font);
  label.move(8, 7);
  window.show();
  return application.exec();
}
