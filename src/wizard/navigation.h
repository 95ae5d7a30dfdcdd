// Next, Back, the agreement gate and Finish.
#pragma once

void OnClick按钮1();
void OnClick按钮3();
void OnClick按钮2();
void OnClick选择框1();
void OnClick按钮5();
void OnClick按钮7();
void OnClick按钮8();
void OnTextChanged编辑框3();
