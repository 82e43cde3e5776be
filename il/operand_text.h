// CHECK: splitting typed operand text and validating operand names.
#pragma once

// Splits `str` at its first blank into `name` and `canshu` (caller buffers of
// 20 bytes); an empty `str` leaves both unchanged.
void fenli(const char* str, char* name, char* canshu);
// 1 when every character after the first is a decimal digit, their value then
// stored in *canshu (saturating, so a long digit run still compares as large).
int fencan(const char* str, int* canshu);
// 1 when `string` is an acceptable operand name (X, Y 0..377; M 0..8255;
// S 0..999; T, C 0..255), 0 otherwise.
int checkin(const char* string);
