/*
 * Starts the program as Zemwin3 and returns WinMain's result as exit status.
 */
#include "ide/win_main.h"

int main(int argc, char** argv) {
  return zem::WinMain(zem::Variant::Zemwin3, argc, argv);
}
