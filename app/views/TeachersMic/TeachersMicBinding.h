#pragma once

// Binding of the route "/TeachersMic": puts the teacher-microphone controller.
class TeachersMicBinding
{
public:
    static void dependencies();
};
