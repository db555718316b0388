// Sends the lost-profile form without leaving the page and says what happened. The server answers the
// same for a known and an unknown address, so the page never tells whether a profile exists.
"use strict";

(() => {
    const form = document.getElementById("lost-profile");
    const email = document.getElementById("email");
    const button = form.querySelector("button");
    const answer = document.getElementById("answer");

    const texts = {
        200: "If a profile is registered with this address, a service code is on its way. " +
                 "The code works once, within 24 hours.",
        400: "That does not look like an e-mail address. Please check it and try again.",
        429: "Too many attempts. Please wait a while before you try again.",
    };

    function say(text, kind) {
        answer.textContent = text;
        answer.className = `message ${kind}`;
        answer.hidden = false;
    }

    form.addEventListener("submit", async (event) => {
        event.preventDefault();
        const address = email.value.trim();
        if (address === "" || !email.checkValidity()) {
            say(texts[400], "error");
            email.focus();
            return;
        }
        button.disabled = true;
        say("Sending …", "busy");
        try {
            // Relative to {base}lost-profile, so this reaches {base}api/lost-profile behind any prefix.
            const response = await fetch(new URL("api/lost-profile", document.baseURI), {
                method: "POST",
                headers: {"Content-Type": "application/x-www-form-urlencoded"},
                body: new URLSearchParams({email: address}).toString(),
            });
            say(texts[response.status] || "The server failed. Please try later.",
                response.status === 200 ? "done" : "error");
        } catch (e) {
            say("The server could not be reached. Please check your connection and try again.", "error");
        } finally {
            button.disabled = false;
        }
    });
})();
