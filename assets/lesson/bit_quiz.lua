-- The quiz resource: it draws nothing of its own; the answer module shows the questions.
return panel "BITQuiz" { anchor = "stretch", script "BITQuiz" {} }
