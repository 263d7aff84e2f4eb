// The two texts the window shows above the controls: the problem as it
// reached us, and the formula with the method and how to use the program.
#pragma once

class QString;

QString ProblemStatementText();  // 14 lines
QString MethodText();            // 16 lines, the last one empty
