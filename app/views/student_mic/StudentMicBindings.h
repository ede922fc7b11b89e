#pragma once

// Binding of the route "/studentmic": puts the student-microphone controller.
class StudentMicBindings
{
public:
    static void dependencies();
};
